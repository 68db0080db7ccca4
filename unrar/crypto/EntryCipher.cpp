// EntryCipher.cpp — keys by cipher kind; RAR 5.0's check value is tested before any data is read.
#include "unrar/crypto/EntryCipher.h"

#include <algorithm>

namespace zi::unrar {
namespace {

RarStatus OpenRar30(KeyRing& keys, const EncryptionInfo& info, std::unique_ptr<EntryCipher>& cipher) {
  std::shared_ptr<const Rar3Key> key;
  if (const RarStatus status = keys.Rar3(info.Salt(), key); status != RarStatus::Success) return status;
  AesBlock iv;
  std::copy_n(key->iv.data(), iv.size(), iv.begin());
  cipher = std::make_unique<EntryCipher>(key->key.Span(), iv, nullptr);
  Wipe(iv.data(), iv.size());
  return RarStatus::Success;
}

RarStatus OpenRar50(KeyRing& keys, const EncryptionInfo& info, std::unique_ptr<EntryCipher>& cipher) {
  std::shared_ptr<const Rar5Keys> derived;
  if (const RarStatus status = keys.Rar5(info.salt, info.kdfLog2, derived); status != RarStatus::Success) {
    return status;
  }
  if (info.check && !derived->PasswordMatches(*info.check)) return RarStatus::BadPassword;
  cipher = std::make_unique<EntryCipher>(derived->Key(), info.iv, info.macChecksums ? derived : nullptr);
  return RarStatus::Success;
}

}  // namespace

RarStatus EntryCipher::Open(KeyRing& keys, const EncryptionInfo& info, std::unique_ptr<EntryCipher>& cipher) {
  switch (info.kind) {
    case CipherKind::Rar30:
      return OpenRar30(keys, info, cipher);
    case CipherKind::Rar50:
      return OpenRar50(keys, info, cipher);
    case CipherKind::None:
    case CipherKind::Rar20:
    case CipherKind::Unknown:
      break;
  }
  // Asked all the same, so that an archive without a password reports that first.
  const RarStatus password = keys.RequirePassword();
  return password == RarStatus::Success ? RarStatus::UnknownFormat : password;
}

std::uint32_t EntryCipher::StoredCrc32(std::uint32_t crc) const { return macKeys_ ? macKeys_->MacOfCrc32(crc) : crc; }

Blake2sDigest EntryCipher::StoredBlake2(const Blake2sDigest& digest) const {
  return macKeys_ ? macKeys_->MacOfBlake2(digest) : digest;
}

}  // namespace zi::unrar
