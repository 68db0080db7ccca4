// ProjectFile.h — the builder's .QVProj file: a signature line, then the 320
// lines of the install script layout, written and read through TEncodedStream.
#pragma once

#include <cstddef>
#include <optional>

#include "builder/core/InstallerProject.h"
#include "common/core/FileStream.h"

namespace zi {

inline constexpr char16_t kProjectSignature[] = u"QVX210713";
inline constexpr int kProjectFileLineCount = 1 + kScriptLineCount;
// No value is longer in the file: the builder's edit boxes hold 32,767 characters, each at most
// two bytes in any ANSI code page or in UTF-16.
inline constexpr std::size_t kLongestProjectLine = 64 * 1024;
// Tagged lines after the fixed ones that a project file may hold; any further lines are not read.
inline constexpr int kMostTaggedLines = 1000;

// Creates or empties fileName; throws FileError when it cannot be created.
void WriteProjectFile(const InstallerProject& project, const String& fileName);

// The project held by fileName, its builder state as after ResetProject; none
// when the file is not a project file (wrong signature, fewer than 321 lines).
// Throws FileError when the file cannot be opened or read, or has a line longer than
// kLongestProjectLine. Past the 321st line, at most kMostTaggedLines lines are read.
std::optional<InstallerProject> ReadProjectFile(const String& fileName);
// The same from an open stream that decodes the file (the encoded stream).
std::optional<InstallerProject> ReadProjectFrom(FileStream& stream);

// The same two directions over plain text, without the file and its encoding.
StringList ProjectFileLines(const InstallerProject& project);
std::optional<InstallerProject> ProjectFromLines(const StringList& lines);

}  // namespace zi
