// ProgramStart.h — the installed application, offered on the complete page and started once the wizard has closed.
#pragma once

#include <functional>
#include <optional>

#include "common/core/FileSystem.h"
#include "common/core/Prompts.h"
#include "install/core/start/InstallerRecords.h"

namespace zi {

// The program the complete page offers to start after an install through the full wizard into location: the
// project's main program below the install folder, by its full path. None after an uninstall or on the passive
// page, for a project without one, and for a name that could leave the install folder or name no program,
// which the compile refuses but an older or altered script may still hold.
std::optional<String> OfferedProgram(const InstallScript& script, const RunFlags& flags, const String& location);

// Starts a program file; none when it started, else why it did not.
using ProgramStarter = std::function<std::optional<String>(const String& program)>;

// Where a start is told: the run's log, which the run has written already and which is written again, and the
// user, when it failed.
struct StartReport {
  RunLog& Log;
  FileSystem& Files;
  String LogFile;  // empty for none
  Prompts& Ask;
};

// Starts the program the user chose; whether it started changes nothing of the run's outcome.
void StartChosenProgram(const String& program, const ProgramStarter& start, const StartReport& report);

}  // namespace zi
