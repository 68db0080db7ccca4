// Rar5Keys.h — what RAR 5.0 derives from the password and a salt: the AES-256 key, the
// key that turns checksums into MACs, and the value that tells a wrong password.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "unrar/checksum/Blake2s.h"
#include "unrar/crypto/Password.h"
#include "unrar/crypto/Secret.h"

namespace zi::unrar {

using Rar5Salt = std::array<std::uint8_t, 16>;
using Rar5CheckValue = std::array<std::uint8_t, 12>;

// The largest iteration count's binary logarithm accepted: what the format's writer
// uses stays far below it, and each step doubles the time a key takes. Fuzzing
// builds stop lower, so that every input stays quick.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr unsigned kMaxRar5KdfLog2 = 16;
#else
inline constexpr unsigned kMaxRar5KdfLog2 = 24;
#endif

class Rar5Keys {
 public:
  // PBKDF2-HMAC-SHA256 over 2^kdfLog2 iterations; kdfLog2 at most kMaxRar5KdfLog2.
  Rar5Keys(const Password& password, const Rar5Salt& salt, unsigned kdfLog2);

  std::span<const std::uint8_t, 32> Key() const { return key_.Span(); }

  // A stored check value whose own checksum holds tells whether this is the
  // archive's password; a damaged one tells nothing, and counts as a match.
  bool PasswordMatches(const Rar5CheckValue& check) const;

  // Checksums of encrypted files stored as MACs: HMAC-SHA256 under the hash key
  // of the CRC32's little-endian bytes, folded to 32 bits, or of the BLAKE2sp digest.
  std::uint32_t MacOfCrc32(std::uint32_t crc) const;
  Blake2sDigest MacOfBlake2(const Blake2sDigest& digest) const;

 private:
  SecretBytes<32> key_;
  SecretBytes<32> hashKey_;
  SecretBytes<8> passwordCheck_;
};

}  // namespace zi::unrar
