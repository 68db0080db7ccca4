// InstallRollback.cpp — set aside before, restored or removed after.
#include "install/core/run/InstallRollback.h"

#include <set>

#include "install/core/run/ManifestFiles.h"

namespace zi {

std::optional<String> InstallRollback::SetAside(const StringList& targets, const StringList& missingFolders) {
  targets_ = targets;
  const std::set<String> missing(missingFolders.begin(), missingFolders.end());
  for (const String& target : targets) {
    const size_t last = target.find_last_of(u'\\');
    if (missing.contains(last == String::npos ? String() : target.substr(0, last))) continue;
    const String path = PathOf(target);
    if (!files_.FileExists(path)) continue;
    if (!files_.MoveFileOver(path, SetAsideName(path))) return path;
    setAside_.push_back(target);
  }
  return std::nullopt;
}

void InstallRollback::Commit() {
  for (const String& target : setAside_) files_.RemoveFile(SetAsideName(PathOf(target)));
  setAside_.clear();
}

void InstallRollback::Undo(const StringList& foldersMade, RunLog& log) {
  for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
    const String path = PathOf(*target);
    if (files_.FileExists(path) && files_.RemoveFile(path)) log.Add(u"Rolled back: removed " + path);
  }
  for (const String& target : setAside_) {
    const String path = PathOf(target);
    if (files_.MoveFileOver(SetAsideName(path), path)) {
      log.Add(u"Rolled back: restored " + path);
    } else {
      log.Add(u"Not rolled back: " + path + u" is still at " + SetAsideName(path));
    }
  }
  setAside_.clear();
  for (const String& f : DeepestFirst(foldersMade)) {
    if (files_.RemoveEmptyFolder(PathOf(f))) log.Add(u"Rolled back: removed the folder " + PathOf(f));
  }
}

}  // namespace zi
