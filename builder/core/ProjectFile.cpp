// ProjectFile.cpp — writing and reading .QVProj files.
#include "builder/core/ProjectFile.h"

#include "builder/core/EncodedStream.h"
#include "common/core/FileError.h"
#include "common/core/TextLines.h"

namespace zi {

StringList ProjectFileLines(const InstallerProject& project) {
  StringList lines{kProjectSignature};
  const StringList script = InstallScriptLines(project);
  lines.insert(lines.end(), script.begin(), script.end());
  return lines;
}

std::optional<InstallerProject> ProjectFromLines(const StringList& lines) {
  if (lines.size() < kProjectFileLineCount || lines[0] != kProjectSignature) return std::nullopt;
  InstallerProject project;
  ResetProject(project);
  InstallScript& script = project;
  script = InstallScriptFromLines(std::span(lines).subspan(1));
  return project;
}

// The text goes to a temporary file beside the target, which then replaces the
// target, so a failed save (a full disk) never leaves a half-written project.
void WriteProjectFile(const InstallerProject& project, const String& fileName) {
  const std::string text = JoinAnsiLines(ProjectFileLines(project));
  const String temporary = fileName + u".saving";
  try {
    TEncodedStream stream(temporary, OpenMode::Create);
    stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
  } catch (const FileError&) {
    RemoveFileQuietly(temporary);
    throw;
  }
  ReplaceFile(temporary, fileName);
}

std::optional<InstallerProject> ReadProjectFile(const String& fileName) {
  std::string bytes;
  {
    TEncodedStream stream(fileName, OpenMode::Read);
    const std::int64_t size = stream.Size();
    if (size > INT32_MAX) return std::nullopt;
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))));
  }
  return ProjectFromLines(SplitLines(DecodeTextWithBom(bytes)));
}

}  // namespace zi
