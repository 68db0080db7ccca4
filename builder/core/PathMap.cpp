// PathMap.cpp — Windows names match without regard to case; the rest of the path keeps its case natively.
#include "builder/core/PathMap.h"

#include <algorithm>

#include "common/core/TextCompare.h"

namespace zi {
namespace {

String WithTrailing(String text, char16_t separator) {
  if (text.empty() || text.back() != separator) text += separator;
  return text;
}

String Replaced(StringView text, char16_t from, char16_t to) {
  String result(text);
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

}  // namespace

PathMap::PathMap(const std::vector<PathMapping>& mappings) {
  for (const PathMapping& m : mappings) {
    mappings_.push_back({WithTrailing(Replaced(m.WindowsPrefix, u'/', u'\\'), u'\\'), WithTrailing(m.Folder, u'/')});
  }
  mappings_.push_back({kRootDrive, u"/"});
  // Longest prefix first; among equals the first given, so a mapping of Z:\ replaces the default.
  std::stable_sort(mappings_.begin(), mappings_.end(), [](const PathMapping& a, const PathMapping& b) {
    return a.WindowsPrefix.size() > b.WindowsPrefix.size();
  });
}

std::optional<String> PathMap::ToNative(StringView windowsPath) const {
  const String path = Replaced(windowsPath, u'/', u'\\');
  for (const PathMapping& m : mappings_) {
    const StringView prefix = m.WindowsPrefix;
    const bool isFolderItself =
        path.size() + 1 == prefix.size() && CompareTextNoCase(path, prefix.substr(0, path.size())) == 0;
    if (isFolderItself) return m.Folder;
    if (path.size() < prefix.size() || CompareTextNoCase(StringView(path).substr(0, prefix.size()), prefix) != 0)
      continue;
    return m.Folder + Replaced(StringView(path).substr(prefix.size()), u'\\', u'/');
  }
  return std::nullopt;
}

String PathMap::ToWindows(StringView nativePath) {
  const StringView relative = nativePath.starts_with(u'/') ? nativePath.substr(1) : nativePath;
  return kRootDrive + Replaced(relative, u'/', u'\\');
}

}  // namespace zi
