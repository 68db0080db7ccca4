// Rar3Kdf.h — the AES-128 key and IV of RAR 2.9 to 4.x encryption, from the password and salt.
#pragma once

#include <cstdint>
#include <span>

#include "unrar/crypto/Password.h"
#include "unrar/crypto/Secret.h"

namespace zi::unrar {

struct Rar3Key {
  SecretBytes<16> key;
  SecretBytes<16> iv;
};

// Salt is the 8 bytes a header stores, or empty for data encrypted without one.
Rar3Key DeriveRar3Key(const Password& password, std::span<const std::uint8_t> salt);

}  // namespace zi::unrar
