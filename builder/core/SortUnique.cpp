// SortUnique.cpp — case-insensitive sort with duplicates removed.
#include "builder/core/SortUnique.h"

#include <algorithm>

#include "common/core/TextCompare.h"

namespace zi {

// Sorts stably before std::unique, which drops just adjacent equals, so the earliest spelling
// survives: b, A, a, B is sorted to A, a, b, B and ends as A, b.
void SortUnique(StringList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const String& a, const String& b) { return CompareTextNoCase(a, b) < 0; });
  const auto end = std::unique(list.begin(), list.end(),
                               [](const String& a, const String& b) { return CompareTextNoCase(a, b) == 0; });
  list.erase(end, list.end());
}

}  // namespace zi
