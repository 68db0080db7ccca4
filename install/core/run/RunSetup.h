// RunSetup.h — the install and the uninstall run behind the progress page.
#pragma once

#include "common/core/FileSystem.h"
#include "common/core/InstallFolderRule.h"
#include "install/core/run/FilesInUse.h"
#include "install/core/run/RunServices.h"
#include "install/core/start/InstallerRecords.h"

namespace zi {

inline constexpr int kProgressMax = 1256;

struct RunContext {
  InstallerRecords& Records;
  RunFlags& Flags;
  String RecordsFolder;        // ending in a backslash: the install record and manifest
  String WorkFolder;           // ending in a backslash: where the bundle was unpacked
  ProtectedFolders Protected;  // the Windows folder, and the scope's folder for programs
  String RunningExecutable;    // the installer's own full path
  String Location;             // the location box's text: where an install goes
  FileSystem& Files;
  RunArchive& Archive;
  SystemIntegration& System;
  Pacer& Pace;
  RunView& View;
  String LogFile;  // where the run's log goes when it ends; empty for none
  // Who holds the files an install replaces or removes; none looks for nobody.
  ApplicationsInUse* Applications = nullptr;
  InUsePolicy InUse = {};
  String TemporaryFolder = {};  // ending in a backslash: where the running uninstaller moves; empty: it stays
};

// Runs once per process and ends on the complete or the failed page. Unlike a
// silent partial install, a failed extraction, a failed uninstaller copy, an
// install record or registry value that cannot be written, or an unsafe record or
// key name end on the failed page with ErrorMessage saying what failed. A run that
// leaves files in use for the next restart to replace or remove ends with
// RestartNeeded set. Once Flags.CancelRequested is set, the run stops at its next
// pause or extracted chunk, takes back what it did and ends with UserCancelled.
void RunSetup(bool install, RunContext& context);

}  // namespace zi
