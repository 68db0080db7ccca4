// InstallScriptWriter.cpp — the builder's side of the install script.
#include "builder/core/InstallScriptWriter.h"

#include "common/core/FileStream.h"

namespace zi {

void WriteInstallScript(const InstallScript& script, const String& fileName) {
  const std::string text = InstallScriptText(script);
  FileStream stream(fileName, OpenMode::Create);
  stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace zi
