// ProjectFile.h — the builder's .QVProj file: a signature line, then the 320
// lines of the install script layout, written and read through TEncodedStream.
#pragma once

#include <optional>

#include "builder/core/InstallerProject.h"

namespace zi {

inline constexpr char16_t kProjectSignature[] = u"QVX210713";
inline constexpr int kProjectFileLineCount = 1 + kScriptLineCount;

// Creates or empties fileName; throws FileError when it cannot be created.
void WriteProjectFile(const InstallerProject& project, const String& fileName);

// The project held by fileName, its builder state as after ResetProject; none
// when the file is not a project file (wrong signature, fewer than 321 lines).
// Throws FileError when the file cannot be opened or read.
std::optional<InstallerProject> ReadProjectFile(const String& fileName);

// The same two directions over plain text, without the file and its encoding.
StringList ProjectFileLines(const InstallerProject& project);
std::optional<InstallerProject> ProjectFromLines(const StringList& lines);

}  // namespace zi
