// Rar5Keys.cpp — one PBKDF2 chain, read at three points: after the iteration count
// (the key), 16 iterations later (the hash key) and 32 later (the password check,
// its 32 bytes folded to 8 by XOR). The chain is PBKDF2's own first block, so the key
// equals PBKDF2-HMAC-SHA256(password as UTF-8, salt, 2^kdfLog2 iterations).
#include "unrar/crypto/Rar5Keys.h"

#include <algorithm>

namespace zi::unrar {
namespace {

constexpr std::uint64_t kHashKeyLater = 16;
constexpr std::uint64_t kCheckLater = 32;
constexpr std::size_t kCheckSize = 8;  // the check value: 8 bytes, then 4 of their SHA-256

template <std::size_t N>
void CopyInto(SecretBytes<N>& target, const Sha256Digest& source) {
  std::copy_n(source.begin(), N, target.data());
}

}  // namespace

Rar5Keys::Rar5Keys(const Password& password, const Rar5Salt& salt, unsigned kdfLog2) {
  if (kdfLog2 > kMaxRar5KdfLog2) throw CryptoError("RAR 5 iteration count");
  const SecretVector<std::uint8_t> utf8 = password.Utf8();
  HmacSha256 hmac({utf8.data(), utf8.size()});
  std::array<std::uint8_t, 20> firstBlock{};
  std::copy(salt.begin(), salt.end(), firstBlock.begin());
  firstBlock[19] = 1;  // PBKDF2's block number, big-endian

  const std::uint64_t iterations = std::uint64_t{1} << kdfLog2;
  Sha256Digest u = hmac.Mac(firstBlock.data(), firstBlock.size());
  Sha256Digest sum = u;
  for (std::uint64_t done = 1;; ++done) {
    if (done > 1) {
      u = hmac.Mac(u.data(), u.size());
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] ^= u[i];
    }
    if (done == iterations) CopyInto(key_, sum);
    if (done == iterations + kHashKeyLater) CopyInto(hashKey_, sum);
    if (done == iterations + kCheckLater) {
      for (std::size_t i = 0; i < sum.size(); ++i) passwordCheck_[i % kCheckSize] ^= sum[i];
      break;
    }
  }
  Wipe(u.data(), u.size());
  Wipe(sum.data(), sum.size());
}

bool Rar5Keys::PasswordMatches(const Rar5CheckValue& check) const {
  const Sha256Digest digest = Sha256Of(check.data(), kCheckSize);
  if (!std::equal(check.begin() + kCheckSize, check.end(), digest.begin())) return true;
  return std::equal(check.begin(), check.begin() + kCheckSize, passwordCheck_.data());
}

std::uint32_t Rar5Keys::MacOfCrc32(std::uint32_t crc) const {
  const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                                          static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)};
  HmacSha256 hmac(hashKey_.Span());
  const Sha256Digest mac = hmac.Mac(bytes.data(), bytes.size());
  std::uint32_t folded = 0;
  for (std::size_t i = 0; i < mac.size(); ++i) folded ^= std::uint32_t{mac[i]} << (8 * (i % 4));
  return folded;
}

Blake2sDigest Rar5Keys::MacOfBlake2(const Blake2sDigest& digest) const {
  HmacSha256 hmac(hashKey_.Span());
  return hmac.Mac(digest.data(), digest.size());
}

}  // namespace zi::unrar
