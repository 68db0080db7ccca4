// InstallScriptWriter.h — writes a project as the installer's InstallScript.txt.
#pragma once

#include "InstallerProject.h"

namespace zi {

inline constexpr char16_t kInstallScriptFileName[] = u"InstallScript.txt";

// The 320 lines in ANSI, each followed by CR LF.
std::string InstallScriptText(const InstallerProject& project);

// The same text with CR LF, replacing any existing file; throws
// FileError when the file cannot be created or written.
void WriteInstallScript(const InstallerProject& project, const String& fileName);

}  // namespace zi
