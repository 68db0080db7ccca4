// BundleDigest.cpp — the record's bytes, and the digest of a file's range.
#include "common/core/project/BundleDigest.h"

#include <cstring>

#include "common/core/LittleEndian.h"
#include "common/core/project/BundleLayout.h"

namespace zi {
namespace {

// Large enough that the system reads at disk speed, small enough to stay in the processor's cache.
constexpr std::size_t kHashBlock = 1 << 20;

}  // namespace

std::string DigestRecordBytes(const BundleDigest& digest) {
  std::string bytes(kDigestRecordSize, '\0');
  PutLittleEndian(bytes, kDigestFileLength, digest.FileLength, 8);
  PutLittleEndian(bytes, kDigestBundleOffset, digest.Bundle.Offset, 8);
  PutLittleEndian(bytes, kDigestBundleSize, digest.Bundle.Size, 8);
  std::memcpy(bytes.data() + kDigestSha256, digest.Sha256.data(), digest.Sha256.size());
  return bytes;
}

std::optional<BundleDigest> ReadDigestRecord(std::string_view bytes) {
  if (bytes.size() != kDigestRecordSize) return std::nullopt;
  BundleDigest digest;
  digest.FileLength = Get64(bytes, kDigestFileLength);
  digest.Bundle = {Get64(bytes, kDigestBundleOffset), Get64(bytes, kDigestBundleSize)};
  std::memcpy(digest.Sha256.data(), bytes.data() + kDigestSha256, digest.Sha256.size());
  return digest;
}

Sha256Digest Sha256OfRange(const String& file, FileRange range) {
  Sha256 hash;
  ReadBlocks(file, range, kHashBlock, [&hash](std::string_view block) { hash.Add(block); });
  return hash.Finish();
}

Sha256Digest Sha256OfFile(const String& file) {
  return Sha256OfRange(file, {0, static_cast<std::uint64_t>(FileStream(file, OpenMode::Read).Size())});
}

}  // namespace zi
