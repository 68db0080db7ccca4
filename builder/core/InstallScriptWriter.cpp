// InstallScriptWriter.cpp — the builder's side of the install script.
#include "InstallScriptWriter.h"

#include "FileStream.h"
#include "ProjectLines.h"
#include "TextLines.h"

namespace zi {

std::string InstallScriptText(const InstallerProject& project) { return JoinAnsiLines(ScriptLinesOf(project)); }

void WriteInstallScript(const InstallerProject& project, const String& fileName) {
  const std::string text = InstallScriptText(project);
  FileStream stream(fileName, OpenMode::Create);
  stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace zi
