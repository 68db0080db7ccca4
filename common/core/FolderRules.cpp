// FolderRules.cpp — CollapseBackslashes and ForceFolder.
#include "common/core/FolderRules.h"

#include <algorithm>

namespace zi {
namespace {

// Splits and tidies path text, and creates a folder together with those above it. ForceFolder gets
// the paths to make from ForceFolderLevels, which finds the root with RootLength and lists the
// levels below it; the disk is reached only through FileSystem.
constexpr size_t kForceFolderScanLimit = 512;

bool HasDotLevel(StringView path) {
  const std::vector<StringView> levels = PathLevels(path);
  return std::any_of(levels.begin(), levels.end(), [](StringView l) { return l == u"." || l == u".."; });
}

bool IsDriveRooted(StringView path) {
  return path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
         path[1] == u':' && path[2] == u'\\';
}

// Length of the root that ForceFolder starts from, or 0 for an unsupported form.
size_t RootLength(StringView s) {
  if (IsDriveRooted(s)) return 3;
  // "\\server\share\": both names present; "\\?\" and "\\.\" device forms excluded.
  if (s.size() < 2 || s[0] != u'\\' || s[1] != u'\\') return 0;
  const size_t serverEnd = s.find(u'\\', 2);
  if (serverEnd == StringView::npos || serverEnd == 2) return 0;
  const StringView server = s.substr(2, serverEnd - 2);
  if (server == u"?" || server == u".") return 0;
  const size_t shareEnd = s.find(u'\\', serverEnd + 1);
  if (shareEnd == StringView::npos || shareEnd == serverEnd + 1) return 0;
  // For "\\srv\data\x\" serverEnd is 5 and shareEnd is 10, so the root is the first 11 characters,
  // closing backslash included.
  return shareEnd + 1;
}

}  // namespace

std::vector<StringView> PathLevels(StringView path) {
  std::vector<StringView> levels;
  size_t start = 0;
  // i runs one past the end to close the last level: "a/b/" gives "a", "b" and "", and an empty
  // path gives one empty level.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    levels.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return levels;
}

String CollapseBackslashes(StringView path) {
  String out;
  out.reserve(path.size());
  size_t i = 0;
  while (i < path.size() && path[i] == u'\\') ++i;
  for (; i < path.size(); ++i) {
    if (path[i] == u'\\' && !out.empty() && out.back() == u'\\') continue;
    out.push_back(path[i]);
  }
  return out;
}

StringList ForceFolderLevels(StringView path) {
  // The added backslash closes the last level and lets "\\srv\data" count as a root.
  const String s = String(path) + u"\\";
  const size_t root = RootLength(s);
  if (root == 0 || HasDotLevel(path)) return {};
  StringList levels;
  String done = s.substr(0, root);
  String part;
  // "C:\A\B" gives "C:\A", then "C:\A\B". A level whose closing backslash lies at index 512 or
  // later is left out.
  for (size_t i = root; i < s.size() && i < kForceFolderScanLimit; ++i) {
    if (s[i] != u'\\') {
      part.push_back(s[i]);
      continue;
    }
    done += part;
    levels.push_back(done);
    done.push_back(u'\\');
    part.clear();
  }
  return levels;
}

void ForceFolder(const String& path, FileSystem& files) {
  if (files.FolderExists(path)) return;
  for (const String& level : ForceFolderLevels(path)) {
    // CreateFolder makes one level, so parents must come first. Its result is not passed on; a
    // caller that needs the folder has to check for it.
    if (!files.FolderExists(level)) files.CreateFolder(level);
  }
}

}  // namespace zi
