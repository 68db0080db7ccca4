// EncryptedHeaders.h — blocks whose headers are encrypted, read as the plain ones are and
// placed back in the volume: each header is padded to whole AES blocks.
#pragma once

#include "unrar/archive/Block.h"
#include "unrar/crypto/KeyRing.h"

namespace zi::unrar {

// RAR 4.x: an 8-byte salt, then the header under the AES-128 key and IV of that salt.
// BadData also when the password is wrong: the header's CRC cannot tell it from damage.
RarStatus ReadEncryptedRar4Block(ByteSource& source, std::uint64_t offset, KeyRing& keys, Block& block);

// RAR 5.0: a 16-byte IV, then the header under the archive's AES-256 header key.
RarStatus ReadEncryptedRar5Block(ByteSource& source, std::uint64_t offset, const Rar5Keys& keys, Block& block);

}  // namespace zi::unrar
