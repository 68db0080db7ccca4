// StartPlan.h — what the installer does for its switches once the install script is read:
// the folder a /dir names, and whether the start shows the wizard, installs, uninstalls or ends.
#pragma once

#include <cstdint>
#include <optional>

#include "common/core/FileSystem.h"
#include "common/core/InstallFolderRule.h"
#include "install/core/run/InstallRecord.h"
#include "install/core/start/InstallSwitches.h"
#include "install/core/start/InstallerRecords.h"
#include "install/core/wizard/LocationPage.h"

namespace zi {

// Why a /dir folder cannot take the install, judged as the location page judges its box, or none;
// also a folder that is a file.
std::optional<String> InstallFolderProblem(const String& folder, std::int32_t applicationSize, const DriveQuery& drives,
                                           const ProtectedFolders& protectedFolders, const FileSystem& files);

// The install folder an installer proposes below a scope's programs folder.
String ProposedLocation(const String& programs, const InstallScript& script);

// Whether the wizard offers the choice of scope: the project leaves it to the user, and neither a
// switch nor an installed product settled it.
bool WizardOffersScope(const InstallSwitches& switches, const InstallScript& script, bool installed);

enum class StartStep { Wizard, Install, Upgrade, Uninstall, End };

// How the installed version stands to the one this installer carries, by their "Display Version".
enum class InstalledVersion { Older, Same, Newer };
InstalledVersion CompareInstalled(const InstalledProduct& installed, const InstallScript& script);

struct StartPlan {
  StartStep Step = StartStep::End;
  String Location;                    // where an install goes; the wizard's proposed location
  ExitCode Exit = ExitCode::Success;  // how an ending start ends
  String Message;                     // and why
};

// Plans a start: every start refuses a bad /dir; the wizard asks its own questions; a quiet or
// passive start never asks: it upgrades an older installed version in its folder, and leaves the same
// one alone unless told to uninstall it, and a newer one unless /allowdowngrade.
StartPlan PlanStart(const InstallSwitches& switches, const InstallerRecords& records,
                    const std::optional<InstalledProduct>& installed, const ProtectedFolders& folders,
                    const DriveQuery& drives, const FileSystem& files);

}  // namespace zi
