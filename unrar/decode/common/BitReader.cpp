// BitReader.cpp — large reads into the buffer; the input's end becomes zero padding.
#include "unrar/decode/common/BitReader.h"

#include <algorithm>

namespace zi::unrar {
namespace {

constexpr std::size_t kChunk = 1 << 16;
// The 8-byte loads of Peek at the readable end stay inside the buffer.
constexpr std::size_t kSlack = 8;

}  // namespace

BitReader::BitReader(PackedInput& input, std::vector<std::uint8_t>& buffer) : input_(input), buffer_(buffer) {
  buffer_.resize(kChunk + kLookahead + kSlack);
}

bool BitReader::Refill() {
  if (failed_) return false;
  if (eof_ && Overrun()) return false;
  // Keep what is left (and padding) at the front, then fill behind it.
  const std::size_t keep = valid_ - std::min(pos_, valid_);
  std::memmove(buffer_.data(), buffer_.data() + std::min(pos_, valid_), keep);
  base_ += std::min(pos_, valid_);
  pos_ -= std::min(pos_, valid_);
  valid_ = keep;
  while (!eof_ && valid_ < kChunk) {
    const auto n = input_.Read(buffer_.data() + valid_, kChunk - valid_);
    if (!n) {
      failed_ = true;
      return false;
    }
    if (*n == 0) eof_ = true;
    valid_ += *n;
  }
  std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(valid_), buffer_.end(), std::uint8_t{0});
  end_ = eof_ ? valid_ + kLookahead : valid_;
  return !Overrun();
}

}  // namespace zi::unrar
