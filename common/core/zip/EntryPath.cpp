// EntryPath.cpp — splitting an entry name into safe levels.
#include "EntryPath.h"

#include <algorithm>

namespace zi::zip {
namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool IsRefusedCharacter(char16_t c) { return c < 0x20 || c == u':'; }

bool IsSafeLevel(StringView level) {
  return !level.empty() && !std::all_of(level.begin(), level.end(), [](char16_t c) { return c == u'.' || c == u' '; });
}

}  // namespace

std::optional<StringList> EntryPathLevels(StringView name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  if (std::any_of(name.begin(), name.end(), IsRefusedCharacter)) return std::nullopt;
  if (IsSeparator(name.back())) name.remove_suffix(1);
  StringList levels;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsSeparator(name[i])) continue;
    const StringView level = name.substr(start, i - start);
    if (!IsSafeLevel(level)) return std::nullopt;
    levels.emplace_back(level);
    start = i + 1;
  }
  return levels;
}

}  // namespace zi::zip
