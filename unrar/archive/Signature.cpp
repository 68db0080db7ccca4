// Signature.cpp — a chunked scan for "Rar!\x1A\x07" followed by the format version byte.
#include "unrar/archive/Signature.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zi::unrar {
namespace {

constexpr std::string_view kPrefix = "Rar!\x1A\x07";
constexpr std::size_t kNeeded = kPrefix.size() + 2;  // the prefix, the version byte and one more
constexpr std::size_t kChunk = 64 * 1024;

// "Rar!\x1A\x07\x00" opens RAR 1.5 to 4.x; "Rar!\x1A\x07\x01\x00" opens RAR 5.0.
RarStatus Classify(std::string_view tail, std::uint64_t found, SignatureMatch& match) {
  if (tail[0] == 0x00) {
    match = {ArchiveFormat::Rar4, found + kPrefix.size() + 1};
    return RarStatus::Success;
  }
  if (tail[0] == 0x01 && tail[1] == 0x00) {
    match = {ArchiveFormat::Rar5, found + kPrefix.size() + 2};
    return RarStatus::Success;
  }
  return RarStatus::UnknownFormat;
}

}  // namespace

RarStatus FindSignature(ByteSource& source, SignatureMatch& match) {
  const std::uint64_t limit = std::min(source.Size(), kMaxSfxStubSize + kNeeded);
  std::string window;
  std::uint64_t windowStart = 0;
  for (std::uint64_t offset = 0; offset < limit; offset += kChunk) {
    std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, limit - offset)), '\0');
    const auto n = source.ReadAt(offset, chunk.data(), chunk.size());
    if (!n) return RarStatus::ERead;
    if (*n == 0) break;
    chunk.resize(*n);
    // The tail of the previous chunk stays, so a signature across the seam is still found.
    const std::size_t keep = std::min(window.size(), kNeeded - 1);
    windowStart += window.size() - keep;
    window = window.substr(window.size() - keep) + chunk;
    const std::size_t at = window.find(kPrefix);
    if (at != std::string::npos && at + kNeeded <= window.size()) {
      return Classify(std::string_view(window).substr(at + kPrefix.size()), windowStart + at, match);
    }
  }
  return RarStatus::BadArchive;
}

}  // namespace zi::unrar
