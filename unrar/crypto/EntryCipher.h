// EntryCipher.h — the decryption of one entry's data, and the form its checksums are stored in.
#pragma once

#include <memory>

#include "unrar/checksum/Blake2s.h"
#include "unrar/crypto/KeyRing.h"

namespace zi::unrar {

class EntryCipher {
 public:
  // MissingPassword without a password; BadPassword when RAR 5.0's check value
  // says it is not this one; UnknownFormat for a cipher not built in (RAR 1.5 to
  // 2.x, a later RAR 5.0 version, an iteration count beyond the bound).
  static RarStatus Open(KeyRing& keys, const EncryptionInfo& info, std::unique_ptr<EntryCipher>& cipher);

  EntryCipher(std::span<const std::uint8_t> key, const AesBlock& iv, std::shared_ptr<const Rar5Keys> macKeys)
      : decryptor_(key, iv), macKeys_(std::move(macKeys)) {}

  AesCbcDecryptor& Decryptor() { return decryptor_; }
  // A checksum of the unpacked data as the header stores it.
  std::uint32_t StoredCrc32(std::uint32_t crc) const;
  Blake2sDigest StoredBlake2(const Blake2sDigest& digest) const;

 private:
  AesCbcDecryptor decryptor_;
  std::shared_ptr<const Rar5Keys> macKeys_;  // only when the checksums are MACs
};

}  // namespace zi::unrar
