// ProjectFile.cpp — writing and reading .QVProj files.
#include "builder/core/ProjectFile.h"

#include <iterator>

#include "builder/core/EncodedStream.h"
#include "common/core/FileError.h"
#include "common/core/LineReader.h"
#include "common/core/TextLines.h"

namespace zi {
namespace {

// The signature in its longest form, UTF-16; a longer first line cannot be one.
constexpr std::size_t kSignatureBytes = 2 * (std::size(kProjectSignature) - 1);

bool StartsWithSignature(LineReader& reader) {
  try {
    return reader.Next(kSignatureBytes) == kProjectSignature;
  } catch (const LineTooLong&) {
    return false;
  }
}

// The tagged lines after the fixed ones; whatever follows that cannot be one ends them.
void ReadTaggedLines(LineReader& reader, StringList& lines) {
  try {
    while (lines.size() < static_cast<std::size_t>(kProjectFileLineCount + kMostTaggedLines)) {
      std::optional<String> line = reader.Next(kLongestProjectLine);
      if (!line) return;
      lines.push_back(std::move(*line));
    }
  } catch (const LineTooLong&) {
  }
}

}  // namespace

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

// Line by line, so that any file given as a project costs at most one line of memory.
std::optional<InstallerProject> ReadProjectFrom(FileStream& stream) {
  LineReader reader(stream);
  if (!StartsWithSignature(reader)) return std::nullopt;
  StringList lines{kProjectSignature};
  while (lines.size() < static_cast<std::size_t>(kProjectFileLineCount)) {
    std::optional<String> line = reader.Next(kLongestProjectLine);
    if (!line) return std::nullopt;
    lines.push_back(std::move(*line));
  }
  ReadTaggedLines(reader, lines);
  return ProjectFromLines(lines);
}

std::optional<InstallerProject> ReadProjectFile(const String& fileName) {
  TEncodedStream stream(fileName, OpenMode::Read);
  return ReadProjectFrom(stream);
}

}  // namespace zi
