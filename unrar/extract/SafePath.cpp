// SafePath.cpp — level-by-level checks of stored names; both '/' and '\' count as separators.
#include "unrar/extract/SafePath.h"

#include "common/core/EntryNames.h"

namespace zi::unrar {
namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// Windows opens a device for such a level in any folder; the "_" keeps the file a file, as the
// format maker's library does.
constexpr char16_t kDeviceNamePrefix = u'_';

// Windows drops trailing dots and spaces from names, so ".. " would climb like "..".
bool IsOnlyDotsAndSpaces(StringView level) { return level.find_first_not_of(u". ") == StringView::npos; }

}  // namespace

std::optional<String> SafeRelativePath(StringView name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  String out;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsSeparator(name[i])) continue;
    const StringView level = name.substr(start, i - start);
    start = i + 1;
    if (level.empty() || level == u".") continue;
    if (IsOnlyDotsAndSpaces(level) || level.find(u':') != StringView::npos) return std::nullopt;
    if (!out.empty()) out.push_back(kPathSeparator);
    if (IsDeviceName(level)) out.push_back(kDeviceNamePrefix);
    out += level;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

String WithoutDeviceName(String fullName) {
  size_t start = fullName.size();
  while (start > 0 && !IsSeparator(fullName[start - 1])) --start;
  if (IsDeviceName(StringView(fullName).substr(start))) fullName.insert(start, 1, kDeviceNamePrefix);
  return fullName;
}

String JoinPath(const String& folder, const String& relative) {
  if (folder.empty()) return relative;
  if (IsSeparator(folder.back())) return folder + relative;
  return folder + kPathSeparator + relative;
}

String WithPlatformSeparators(String name) {
  for (char16_t& c : name) {
    if (IsSeparator(c)) c = kPathSeparator;
  }
  return name;
}

}  // namespace zi::unrar
