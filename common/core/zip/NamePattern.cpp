// NamePattern.cpp — wildcard matching with backtracking to the last "*".
#include "common/core/zip/NamePattern.h"

#include "common/core/TextCompare.h"

namespace zi::zip {
namespace {

// Matches from left to right without recursion, remembering just the latest "*"; on a mismatch
// that star takes in one more character and matching resumes behind it.
bool SameCharacter(char16_t a, char16_t b) { return CompareTextNoCase(StringView(&a, 1), StringView(&b, 1)) == 0; }

}  // namespace

bool MatchesPattern(StringView name, StringView pattern) {
  size_t n = 0, p = 0;
  size_t starP = StringView::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || SameCharacter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != StringView::npos) {
      // Name "aab", pattern "*ab": "b" fails against the second "a", so matching restarts there
      // and succeeds.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace zi::zip
