// Sha256.cpp — what both platforms' SHA-256 share: the digest spelled out.
#include "common/core/Sha256.h"

namespace zi {

std::string HexDigest(const Sha256Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}

}  // namespace zi
