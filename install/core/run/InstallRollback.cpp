// InstallRollback.cpp — set aside before, restored or removed after.
#include "install/core/run/InstallRollback.h"

#include <set>

#include "install/core/run/ManifestFiles.h"

namespace zi {

void InstallRollback::SetAside(const StringList& targets, const StringList& existing) {
  targets_ = targets;
  for (const String& target : existing) {
    const String path = PathOf(target);
    (files_.MoveFileOver(path, SetAsideName(path)) ? setAside_ : held_).push_back(target);
  }
}

std::optional<String> InstallRollback::LeaveHeldForRestart(RunLog& log) {
  heldLeft_ = true;
  for (const String& target : held_) {
    const String path = PathOf(target);
    if (!files_.ReplaceAtRestart(ReplacementName(path), path)) return path;
    log.Add(u"Left " + path + u" for the next restart to replace: it is in use.");
  }
  return std::nullopt;
}

size_t InstallRollback::Commit(RunLog& log) {
  size_t left = held_.size();
  for (const String& target : setAside_) {
    const String aside = SetAsideName(PathOf(target));
    if (files_.RemoveFile(aside)) continue;
    if (files_.RemoveAtRestart(aside)) {
      log.Add(u"Left " + aside + u" for the next restart to remove: it is in use.");
      ++left;
    } else {
      log.Add(u"Kept " + aside + u": it could not be removed.");
    }
  }
  setAside_.clear();
  held_.clear();
  return left;
}

void InstallRollback::Undo(const StringList& foldersMade, RunLog& log) {
  const std::set<String> held(held_.begin(), held_.end());
  for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
    const String path = PathOf(*target);
    if (held.contains(*target)) {
      if (heldLeft_) files_.CancelReplaceAtRestart(ReplacementName(path));
      if (files_.FileExists(ReplacementName(path)) && files_.RemoveFile(ReplacementName(path))) {
        log.Add(u"Rolled back: removed " + ReplacementName(path));
      }
    } else if (files_.FileExists(path) && files_.RemoveFile(path)) {
      log.Add(u"Rolled back: removed " + path);
    }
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
  held_.clear();
  for (const String& f : DeepestFirst(foldersMade)) {
    if (files_.RemoveEmptyFolder(PathOf(f))) log.Add(u"Rolled back: removed the folder " + PathOf(f));
  }
}

}  // namespace zi
