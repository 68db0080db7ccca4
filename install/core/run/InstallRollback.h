// InstallRollback.h — undoing the files of an install that fails or is cancelled: what
// it wrote goes, and every file that was there before comes back as it was. The files it
// replaces wait in a folder of their own in the install folder, under their own names, so the
// application's folders never hold more names than the new version's. A file in use cannot
// step aside: its replacement waits beside it for the next restart.
#pragma once

#include <vector>

#include "common/core/FileSystem.h"
#include "install/core/run/RunLog.h"

namespace zi {

class InstallRollback {
 public:
  InstallRollback(FileSystem& files, String installFolder) : files_(files), folder_(std::move(installFolder)) {}

  // Before anything is written: every existing target (paths below the install folder, among
  // targets) moves aside so that it can come back. One that cannot (in use) stays where it is,
  // and is held: its replacement is written beside it. False, with nothing moved, when no set-aside
  // folder can be made.
  bool SetAside(const StringList& targets, const StringList& existing);
  // The held targets, relative; the extraction writes each to ReplacementName of its path.
  const StringList& Held() const { return held_; }
  // After the extraction: each held target's replacement is left for the restart to move over it.
  // None on success; else the target whose replacement the system would not take.
  std::optional<String> LeaveHeldForRestart(RunLog& log);
  // The install succeeded: the set-aside files go, those in use at the next restart, then the
  // set-aside folder; the number of files left for the restart, the held ones included.
  size_t Commit(RunLog& log);
  // Removes every target the install may have written and every replacement waiting beside a held
  // one, brings the set-aside files back, then removes the folders it made (deepest first) once
  // they are empty; a line per step in log.
  void Undo(const StringList& foldersMade, RunLog& log);

 private:
  String PathOf(const String& relative) const { return relative.empty() ? folder_ : folder_ + u"\\" + relative; }
  String AsideOf(const String& relative) const { return aside_ + u"\\" + relative; }
  // The set-aside folder and its levels below it that the files need, made once each.
  bool MakeAsideFolders(const StringList& existing);
  // The set-aside folder's levels, deepest first, once empty; those that files in use keep, at the
  // next restart.
  void RemoveAsideFolders(const StringList& waiting);

  FileSystem& files_;
  String folder_;
  StringList targets_;
  String aside_;             // the set-aside folder, once made
  StringList asideFolders_;  // its levels below it, relative
  StringList setAside_;      // the targets that existed, now in the set-aside folder
  StringList held_;          // the targets in use, which stayed where they were
  bool heldLeft_ = false;    // their replacements are left for the restart
};

// The folder in the install folder where the replaced files wait while the install may still be
// undone: the prefix and the first free number.
inline constexpr char16_t kSetAsidePrefix[] = u"Zolta Set Aside ";
// Where the replacement of a file in use waits for the restart.
inline String ReplacementName(const String& path) { return path + u".pending"; }

}  // namespace zi
