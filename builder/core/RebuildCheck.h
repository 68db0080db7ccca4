// RebuildCheck.h — whether a published installer is what a project and a runtime compile to: a rebuild
// compared with it, leaving out only the signature and the fields signing changes.
#pragma once

#include <optional>

#include "common/core/FileStream.h"

namespace zi {

// Where the two files first differ, named for the reader ("the bundle, byte 1234 of the file"), with
// the image checksum, the certificate table's directory entry and the certificate table itself left
// out of both; none when they are equal. Throws FileError when either cannot be read or is no PE image.
std::optional<String> FirstDifference(const String& published, const String& rebuilt);

// Gives file the certificate table signedFile carries, as its signing gave it: appended, named by the
// directory entry, the checksum set. False, file unchanged, when signedFile carries none. Throws
// FileError.
bool CopySignature(const String& signedFile, const String& file);

// Where the bundle lies in an installer's file; none when it has none. Throws FileError.
std::optional<FileRange> BundleRangeOf(const String& installer);

}  // namespace zi
