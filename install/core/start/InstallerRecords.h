// InstallerRecords.h — what the installer learns from its install script.
#pragma once

#include <cstdint>

#include "common/core/project/InstallScript.h"
#include "install/core/run/RunLog.h"
#include "install/core/start/ExitCode.h"

namespace zi {

// PathName until a script names the folder.
inline constexpr char16_t kDefaultInstallPath[] = u"Application";

// The install script as read, and what reading it found. PathName is the folder
// name that the location page proposes below Program Files.
struct InstallerRecords : InstallScript {
  std::int32_t AppicationSize = 0;  // room needed, in units of 1,048,576 bytes
  std::uint64_t InstalledBytes = 0;  // what the installed files take: the archive's unpacked size
  String ErrorMessage;
  RunLog Log;  // what the run did, left alone or took back, a line each
  bool SupportFilesMissing = false;  // the script or the archive: nothing can be installed
  bool ScriptRead = false;           // the whole script is known: enough for an uninstall
  bool HasLicence = false;
};

// The installer's process-wide flags.
struct RunFlags {
  bool InstallMode = true;  // false once the user accepted an uninstall
  bool LeaveWithoutPrompt = false;
  bool CancelRequested = false;
  bool NotInstalled = false;
  bool Passive = false;  // the window shows the run's progress page only, and closes itself
  bool Upgrade = false;  // the install replaces the installed version in its folder
  bool RestartNeeded = false;  // the run left files in use for the next restart
  ExitCode Exit = ExitCode::UserCancelled;  // until a run ends: the user left before one
};

}  // namespace zi
