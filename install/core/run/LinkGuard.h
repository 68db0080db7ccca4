// LinkGuard.h — an install writes and an uninstall removes only below its folder: never
// through a link or junction that someone planted there, which could lead anywhere.
#pragma once

#include <optional>
#include <set>

#include "common/core/FileSystem.h"

namespace zi {

class LinkGuard {
 public:
  // Levels inside freshFolders (folders the install is about to make, below folder) are
  // not looked at: nothing can be planted in them yet.
  LinkGuard(const FileSystem& files, String folder, const StringList& freshFolders = {});

  // The first level below the folder on the way to relative (a path below it, the level
  // itself included) that is a link or junction; none when the way is plain.
  std::optional<String> LinkOnTheWay(const String& relative);
  // The levels above relative only: removing a file that is itself a link removes the link.
  std::optional<String> LinkAbove(const String& relative);
  // LinkOnTheWay for several paths.
  std::optional<String> LinkOnTheWay(const StringList& relatives);

 private:
  const FileSystem& files_;
  String folder_;
  std::set<String> fresh_;
  std::set<String> plain_;  // levels looked at and found plain
};

}  // namespace zi
