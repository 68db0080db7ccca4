// ZipExtract.h — unpacking every entry of a ZIP file, with its folders, into a folder.
#pragma once

#include "common/core/FileStream.h"
#include "common/core/Text.h"

namespace zi {

// Writes every entry below destinationFolder (made when missing), replacing existing files
// silently; finished when it returns. Every name is checked before anything is written:
// an entry that could land outside the folder (rooted names, drive letters, ".." levels,
// backslash forms of these) refuses the whole archive. Throws ZipError for a damaged,
// truncated or refused archive and FileError when a file cannot be read or written; a
// file left half written by a failure is removed.
void ExtractZip(const String& zipFile, const String& destinationFolder);
// The same for an archive that is a range of a larger file, read in place: a bundle inside an executable.
void ExtractZip(const String& file, FileRange range, const String& destinationFolder);
// One entry of such an archive, by its name, in memory; throws ZipError when there is none of that name
// or it holds more than largest bytes, and as ExtractZip otherwise.
std::string ReadZipEntry(const String& file, FileRange range, StringView name, std::uint64_t largest);

}  // namespace zi
