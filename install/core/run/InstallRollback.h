// InstallRollback.h — undoing the files of an install that fails or is cancelled: what
// it wrote goes, and every file that was there before comes back as it was.
#pragma once

#include <vector>

#include "common/core/FileSystem.h"
#include "install/core/run/RunLog.h"

namespace zi {

class InstallRollback {
 public:
  InstallRollback(FileSystem& files, String installFolder) : files_(files), folder_(std::move(installFolder)) {}

  // Before anything is written: every existing file among targets (paths below the install
  // folder) moves aside so that it can come back. None on success; else the file that could not.
  // Targets in missingFolders (folders the install makes) are not looked for: a fresh install
  // asks nothing of the file system per file.
  std::optional<String> SetAside(const StringList& targets, const StringList& missingFolders);
  // The install succeeded: the set-aside files go.
  void Commit();
  // Removes every target the install may have written, brings the set-aside files back,
  // then removes the folders it made (deepest first) once they are empty; a line per step in log.
  void Undo(const StringList& foldersMade, RunLog& log);

 private:
  String PathOf(const String& relative) const { return relative.empty() ? folder_ : folder_ + u"\\" + relative; }

  FileSystem& files_;
  String folder_;
  StringList targets_;
  StringList setAside_;  // the targets that existed, now under their set-aside names
};

// Where a file waits while the install that replaces it may still be undone.
inline String SetAsideName(const String& path) { return path + u".setaside"; }

}  // namespace zi
