// InstallScriptWriter.h — writes the project's script as the installer's InstallScript.txt.
#pragma once

#include "common/core/project/InstallScript.h"

namespace zi {

// Writes InstallScriptText(script), replacing any existing file; throws
// FileError when the file cannot be created or written.
void WriteInstallScript(const InstallScript& script, const String& fileName);

}  // namespace zi
