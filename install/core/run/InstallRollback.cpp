// InstallRollback.cpp — set aside before, restored or removed after.
#include "install/core/run/InstallRollback.h"

#include <set>

#include "install/core/run/ManifestFiles.h"

namespace zi {
namespace {

// Makes an install's file changes undoable. SetAside comes before the extraction and sorts the
// existing files into those moved away and those held in place. LeaveHeldForRestart follows the
// extraction, and then Commit drops the old files or Undo brings them back. The lists hold paths
// relative to the install folder, which PathOf and AsideOf turn into full ones.
constexpr int kMostSetAsideFolders = 100;

String ParentOf(const String& relative) {
  const size_t last = relative.find_last_of(u'\\');
  return last == String::npos ? String() : relative.substr(0, last);
}

}  // namespace

// A folder left by an install that was ended by force still holds what it set aside: never reused.
bool InstallRollback::MakeAsideFolders(const StringList& existing) {
  for (int number = 1; aside_.empty() && number <= kMostSetAsideFolders; ++number) {
    const String candidate = PathOf(kSetAsidePrefix + DecimalText(number));
    if (files_.CreateFolder(candidate)) aside_ = candidate;
  }
  if (aside_.empty()) return false;
  std::set<String> levels;
  for (const String& target : existing) {
    // "a\b\c.dll" gives "a\b" and "a"; the set keeps each level once, however many files share it.
    for (String parent = ParentOf(target); !parent.empty(); parent = ParentOf(parent)) levels.insert(parent);
  }
  for (const String& level : levels) {  // sorted, so each comes after the levels it lies in
    if (files_.CreateFolder(AsideOf(level))) asideFolders_.push_back(level);
  }
  return true;
}

bool InstallRollback::SetAside(const StringList& targets, const StringList& existing) {
  // Stored before the early return, because Undo has to remove the new files even when none
  // existed before.
  targets_ = targets;
  if (existing.empty()) return true;
  if (!MakeAsideFolders(existing)) return false;
  for (const String& target : existing) {
    (files_.MoveFileTo(PathOf(target), AsideOf(target)) ? setAside_ : held_).push_back(target);
  }
  return true;
}

std::optional<String> InstallRollback::LeaveHeldForRestart(RunLog& log) {
  // Set before the loop, so an Undo after a failure halfway also cancels the replacements already
  // handed over.
  heldLeft_ = true;
  for (const String& target : held_) {
    const String path = PathOf(target);
    if (!files_.ReplaceAtRestart(ReplacementName(path), path)) return path;
    log.Add(u"Left " + path + u" for the next restart to replace: it is in use.");
  }
  return std::nullopt;
}

size_t InstallRollback::Commit(RunLog& log) {
  // Held files count from the start, as their replacements wait too: 2 held and 1 set-aside file
  // in use give 3. A file that is merely kept is not counted.
  size_t left = held_.size();
  StringList waiting;
  for (const String& target : setAside_) {
    const String aside = AsideOf(target);
    if (files_.RemoveFile(aside)) continue;
    if (files_.RemoveAtRestart(aside)) {
      log.Add(u"Left " + aside + u" for the next restart to remove: it is in use.");
      waiting.push_back(aside);
      ++left;
    } else {
      log.Add(u"Kept " + aside + u": it could not be removed.");
    }
  }
  RemoveAsideFolders(waiting);
  setAside_.clear();
  held_.clear();
  return left;
}

void InstallRollback::RemoveAsideFolders(const StringList& waiting) {
  if (aside_.empty()) return;
  StringList folders;
  for (const String& level : asideFolders_) folders.push_back(AsideOf(level));
  folders = DeepestFirst(folders);
  folders.push_back(aside_);
  for (const String& folder : folders) {
    // A folder that will not go is left to the restart only if a waiting file is what it holds.
    // Commit has already asked for the files, so they come before their folder.
    if (!files_.RemoveEmptyFolder(folder) && HoldsAny(folder, waiting)) files_.RemoveAtRestart(folder);
  }
  aside_.clear();
  asideFolders_.clear();
}

void InstallRollback::Undo(const StringList& foldersMade, RunLog& log) {
  const std::set<String> held(held_.begin(), held_.end());
  for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
    const String path = PathOf(*target);
    // A held target is still the old file, so only its waiting replacement is removed, never the
    // file at path.
    if (held.contains(*target)) {
      if (heldLeft_) files_.CancelReplaceAtRestart(ReplacementName(path));
      if (files_.FileExists(ReplacementName(path)) && files_.RemoveFile(ReplacementName(path))) {
        log.Add(u"Rolled back: removed " + ReplacementName(path));
      }
    } else if (files_.FileExists(path) && files_.RemoveFile(path)) {
      log.Add(u"Rolled back: removed " + path);
    }
  }
  // Must follow the removals above; the other way round, they would delete the files just
  // restored.
  for (const String& target : setAside_) {
    const String path = PathOf(target);
    if (files_.MoveFileOver(AsideOf(target), path)) {
      log.Add(u"Rolled back: restored " + path);
    } else {
      log.Add(u"Not rolled back: " + path + u" is still at " + AsideOf(target));
    }
  }
  setAside_.clear();
  held_.clear();
  // Nothing is passed as waiting, so a folder holding a file that could not be restored stays and
  // is not removed at the restart.
  RemoveAsideFolders({});
  for (const String& f : DeepestFirst(foldersMade)) {
    if (files_.RemoveEmptyFolder(PathOf(f))) log.Add(u"Rolled back: removed the folder " + PathOf(f));
  }
}

}  // namespace zi
