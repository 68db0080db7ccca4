// Rar3Kdf.cpp — SHA-1 over 0x40000 rounds of (password as UTF-16LE, salt, 3-byte round number).
//
// The digest after every 0x4000th round gives one IV byte (its last), the final
// digest's first four 32-bit words, each stored least significant byte first, the key.
//
// RAR 2.9 hashed the password and salt with a SHA-1 whose block transform worked
// in the caller's buffer and left its message schedule there; the password and
// salt of later rounds are that altered buffer. It only happens to 64-byte blocks
// taken straight from the buffer, so only to passwords longer than 28 characters,
// and archives made with those need the same alteration to decrypt. The library's
// SHA-1 does the hashing; here the buffer is altered as the old transform left it.
#include "unrar/crypto/Rar3Kdf.h"

#include <algorithm>
#include <array>

namespace zi::unrar {
namespace {

constexpr std::uint32_t kRounds = 0x40000;
constexpr std::uint32_t kIvStep = kRounds / 16;
constexpr std::uint32_t kBatchRounds = 0x400;  // rounds hashed in one call
constexpr std::size_t kCounterSize = 3;
constexpr std::size_t kShaBlock = 64;

std::uint32_t RotateLeft1(std::uint32_t v) { return (v << 1) | (v >> 31); }

// The 64-byte block as the old transform left it: its 16 words replaced by the
// last 16 of the 80-word SHA-1 message schedule, in little-endian order.
void LeaveScheduleInBlock(std::uint8_t* block) {
  std::array<std::uint32_t, 80> w;
  for (std::size_t t = 0; t < 16; ++t) {
    w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
           std::uint32_t{block[4 * t + 2]} << 8 | block[4 * t + 3];
  }
  for (std::size_t t = 16; t < 80; ++t) w[t] = RotateLeft1(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16]);
  for (std::size_t k = 0; k < 16; ++k) {
    for (std::size_t b = 0; b < 4; ++b) block[4 * k + b] = static_cast<std::uint8_t>(w[64 + k] >> (8 * b));
  }
  Wipe(w.data(), sizeof w);
}

// What the old update did to raw when it was hashed with streamed bytes already
// hashed before it: the blocks it transformed in place, not through its own buffer.
void AlterAsLegacyUpdate(SecretVector<std::uint8_t>& raw, std::uint64_t streamed) {
  const std::size_t buffered = static_cast<std::size_t>(streamed % kShaBlock);
  if (buffered + raw.size() < kShaBlock) return;
  for (std::size_t i = kShaBlock - buffered; i + kShaBlock <= raw.size(); i += kShaBlock) {
    LeaveScheduleInBlock(raw.data() + i);
  }
}

// The round after the next one whose digest gives an IV byte.
std::uint32_t PastNextIvRound(std::uint32_t round) { return (round + kIvStep - 1) / kIvStep * kIvStep + 1; }

}  // namespace

Rar3Key DeriveRar3Key(const Password& password, std::span<const std::uint8_t> salt) {
  const SecretVector<std::uint8_t> utf16 = password.Utf16Le();
  SecretVector<std::uint8_t> raw(utf16.size() + salt.size());
  std::copy_n(utf16.data(), utf16.size(), raw.data());
  std::copy(salt.begin(), salt.end(), raw.data() + utf16.size());

  const std::size_t roundSize = raw.size() + kCounterSize;
  SecretVector<std::uint8_t> batch(roundSize * kBatchRounds);
  Sha1 sha;
  Rar3Key result;
  std::uint64_t streamed = 0;
  for (std::uint32_t round = 0; round < kRounds;) {
    const std::uint32_t end = std::min({round + kBatchRounds, PastNextIvRound(round), kRounds});
    std::uint8_t* out = batch.data();
    for (; round < end; ++round) {
      out = std::copy_n(raw.data(), raw.size(), out);
      for (std::size_t b = 0; b < kCounterSize; ++b) *out++ = static_cast<std::uint8_t>(round >> (8 * b));
      AlterAsLegacyUpdate(raw, streamed);
      streamed += roundSize;
    }
    sha.Update(batch.data(), static_cast<std::size_t>(out - batch.data()));
    if ((end - 1) % kIvStep == 0) {
      Sha1Digest digest = sha.DigestSoFar();
      result.iv[(end - 1) / kIvStep] = digest[19];
      Wipe(digest.data(), digest.size());
    }
  }
  Sha1Digest digest = sha.DigestSoFar();
  for (std::size_t i = 0; i < result.key.size(); ++i) result.key[i] = digest[i / 4 * 4 + 3 - i % 4];
  Wipe(digest.data(), digest.size());
  return result;
}

}  // namespace zi::unrar
