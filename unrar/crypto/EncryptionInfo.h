// EncryptionInfo.h — what a header says about how data or further headers are encrypted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "unrar/crypto/Primitives.h"

namespace zi::unrar {

enum class CipherKind {
  None,
  Rar20,    // the ciphers of RAR 1.5 to 2.x: not built in
  Rar30,    // RAR 2.9 to 4.x: AES-128, SHA-1 key derivation
  Rar50,    // RAR 5.0: AES-256, PBKDF2-HMAC-SHA256
  Unknown,  // a later RAR 5.0 encryption version
};

struct EncryptionInfo {
  CipherKind kind = CipherKind::None;
  std::array<std::uint8_t, 16> salt{};
  std::size_t saltSize = 0;  // RAR 2.9-4.x: 8, or 0 when unsalted; RAR 5.0: 16
  AesBlock iv{};             // RAR 5.0 data; headers carry theirs before each one
  unsigned kdfLog2 = 0;      // RAR 5.0: the binary logarithm of the PBKDF2 iteration count
  std::optional<std::array<std::uint8_t, 12>> check;  // RAR 5.0: tells a wrong password
  bool macChecksums = false;  // RAR 5.0: the entry's CRC32 and BLAKE2sp are stored as MACs

  std::span<const std::uint8_t> Salt() const { return {salt.data(), saltSize}; }
};

}  // namespace zi::unrar
