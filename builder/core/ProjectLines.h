// ProjectLines.h — the 320 layout lines of a project, shared by the project file and the install script.
#pragma once

#include "InstallerProject.h"

namespace zi {

StringList ScriptLinesOf(const InstallerProject& project);

}  // namespace zi
