// InstallScriptWriter.cpp — the builder's side of the install script.
#include "InstallScriptWriter.h"

#include "FileStream.h"
#include "ProjectLines.h"
#include "TextLines.h"

namespace zi {

void WriteInstallScript(const InstallerProject& project, const String& fileName) {
  const std::string text = JoinAnsiLines(ScriptLinesOf(project));
  TFileStream stream(fileName, fmCreate);
  stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace zi
