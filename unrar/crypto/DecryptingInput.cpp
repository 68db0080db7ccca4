// DecryptingInput.cpp — reads whole blocks into its buffer, keeps a block's start until the rest comes.
#include "unrar/crypto/DecryptingInput.h"

#include <algorithm>
#include <cstring>

namespace zi::unrar {

DecryptingInput::DecryptingInput(PackedInput& encrypted, AesCbcDecryptor& decryptor, std::uint64_t plainSize,
                                 std::size_t bufferSize)
    : encrypted_(encrypted),
      decryptor_(decryptor),
      remaining_(plainSize),
      buffer_(std::max(bufferSize / kAesBlockSize, std::size_t{1}) * kAesBlockSize) {}

// Decrypts the next whole blocks into buffer_; 0 at the end of the data.
std::optional<std::size_t> DecryptingInput::Refill() {
  std::memmove(buffer_.data(), buffer_.data() + end_, partial_);
  std::size_t filled = partial_;
  while (filled < kAesBlockSize) {
    const auto got = encrypted_.Read(buffer_.data() + filled, buffer_.size() - filled);
    if (!got) return std::nullopt;
    if (*got == 0) {
      if (filled == 0) return 0;
      return std::nullopt;
    }
    filled += *got;
  }
  const std::size_t whole = filled / kAesBlockSize * kAesBlockSize;
  decryptor_.Decrypt(buffer_.data(), whole);
  begin_ = 0;
  end_ = whole;
  partial_ = filled - whole;
  return whole;
}

std::optional<std::size_t> DecryptingInput::Read(std::uint8_t* buffer, std::size_t count) {
  if (remaining_ == 0 || count == 0) return 0;
  if (begin_ == end_) {
    const auto refilled = Refill();
    if (!refilled || *refilled == 0) return refilled;
  }
  const auto n = static_cast<std::size_t>(std::min<std::uint64_t>({count, end_ - begin_, remaining_}));
  std::memcpy(buffer, buffer_.data() + begin_, n);
  begin_ += n;
  remaining_ -= n;
  return n;
}

}  // namespace zi::unrar
