// TextCompare_win.cpp — the system's comparison for the user's locale, ignoring case.
#include <windows.h>

#include "common/core/TextCompare.h"

namespace zi {

// Offers two comparisons: a locale-aware one that gives an order, and an ordinal one that only
// tests names for equality and does not vary with the user's locale.
int CompareTextNoCase(StringView a, StringView b) {
  const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                                    static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                                    static_cast<int>(b.size()));
  // CompareStringW returns 1, 2 or 3 for less, equal or greater, which becomes -1, 0 or 1.
  return result - CSTR_EQUAL;
}

bool SameNameNoCase(StringView a, StringView b) {
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

}  // namespace zi
