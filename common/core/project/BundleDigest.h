// BundleDigest.h — the record that lets an installer check its own file: written by the compile,
// read by the installer at its start. Its layout is in BundleLayout.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/core/FileStream.h"
#include "common/core/Sha256.h"

namespace zi {

struct BundleDigest {
  std::uint64_t FileLength = 0;  // without an Authenticode signature
  FileRange Bundle;
  Sha256Digest Sha256 = {};
};

std::string DigestRecordBytes(const BundleDigest& digest);
// None when the bytes are not a record of that size.
std::optional<BundleDigest> ReadDigestRecord(std::string_view bytes);

// The SHA-256 of a range of a file, read once in large blocks; throws FileError when the file cannot be
// read or ends early.
Sha256Digest Sha256OfRange(const String& file, FileRange range);
Sha256Digest Sha256OfFile(const String& file);

}  // namespace zi
