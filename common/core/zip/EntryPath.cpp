// EntryPath.cpp — splitting an entry name into safe levels.
#include "common/core/zip/EntryPath.h"

#include <algorithm>

#include "common/core/FolderRules.h"

namespace zi::zip {
namespace {

// Turns an entry name into its levels, or into nothing as soon as one check fails, so a caller
// never gets part of a refused name.
bool IsRefusedCharacter(char16_t c) { return c < 0x20 || c == u':'; }

bool IsSafeLevel(StringView level) {
  // One other character is enough: "..a" passes, "..." does not.
  return !level.empty() && !std::all_of(level.begin(), level.end(), [](char16_t c) { return c == u'.' || c == u' '; });
}

}  // namespace

std::optional<StringList> EntryPathLevels(StringView name) {
  // front() and back() need a non-empty name.
  if (name.empty() || IsPathSeparator(name.front())) return std::nullopt;
  if (std::any_of(name.begin(), name.end(), IsRefusedCharacter)) return std::nullopt;
  if (IsPathSeparator(name.back())) name.remove_suffix(1);
  StringList levels;
  for (const StringView level : PathLevels(name)) {
    if (!IsSafeLevel(level)) return std::nullopt;
    levels.emplace_back(level);
  }
  return levels;
}

}  // namespace zi::zip
