// LinkGuard.cpp — each level is looked at once, without following it.
#include "install/core/run/LinkGuard.h"

namespace zi {

// Walks a relative path from its outermost level inward, asks the file system about each level and
// stops at the first link. Levels found plain are kept in plain_, which all calls on one guard
// share, so many files in one folder cost one query per level.
LinkGuard::LinkGuard(const FileSystem& files, String folder, const StringList& freshFolders)
    : files_(files), folder_(std::move(folder)), fresh_(freshFolders.begin(), freshFolders.end()) {}

std::optional<String> LinkGuard::LinkOnTheWay(const String& relative) {
  if (fresh_.contains(String{})) return std::nullopt;  // the install folder itself is made now
  // For "a\b" the levels are "a" and then, with end at npos, the whole path: substr cuts at the
  // end.
  for (size_t end = relative.find(u'\\');; end = relative.find(u'\\', end + 1)) {
    const String level = relative.substr(0, end);
    if (fresh_.contains(level)) return std::nullopt;  // and everything below it
    if (!plain_.contains(level)) {
      const String path = folder_ + u"\\" + level;
      if (files_.IsLink(path)) return path;
      plain_.insert(level);
    }
    if (end == String::npos) return std::nullopt;
  }
}

std::optional<String> LinkGuard::LinkAbove(const String& relative) {
  const size_t last = relative.find_last_of(u'\\');
  return last == String::npos ? std::nullopt : LinkOnTheWay(relative.substr(0, last));
}

std::optional<String> LinkGuard::LinkOnTheWay(const StringList& relatives) {
  for (const String& relative : relatives) {
    if (auto link = LinkOnTheWay(relative)) return link;
  }
  return std::nullopt;
}

}  // namespace zi
