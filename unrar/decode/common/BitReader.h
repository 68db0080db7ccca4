// BitReader.h — packed bytes read most significant bit first, through a refillable buffer.
//
// The hot path never calls the input: a decoder calls Refilled (once per symbol
// is enough), which refills only when needed, then peeks and skips up to
// kLookahead bytes without checks. Past the input's end the buffer reads as zero bits.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "unrar/decode/DecodeStreams.h"

namespace zi::unrar {

class BitReader {
 public:
  // Bytes a decoder may consume between two refills.
  static constexpr std::size_t kLookahead = 64;

  // buffer outlives the reader; a decoder keeps it across entries so that it is
  // allocated once. Its old contents never show: Refill overwrites them.
  BitReader(PackedInput& input, std::vector<std::uint8_t>& buffer);

  bool NeedsRefill() const { return pos_ + kLookahead > end_; }
  // Keeps at least kLookahead bytes ahead (zeros after the input's end). False
  // when the input fails or more was consumed than it held.
  bool Refill();
  // Refills only where needed; false as Refill.
  bool Refilled() { return !NeedsRefill() || Refill(); }
  // Whether everything consumed so far came from the input.
  bool Overrun() const { return pos_ > valid_ || (pos_ == valid_ && bit_ > 0); }
  bool Failed() const { return failed_; }
  // Input bytes from the current one on that the buffer holds: all that are
  // left once Refilled found the input's end, else at least kLookahead.
  std::size_t BytesAhead() const { return valid_ > pos_ ? valid_ - pos_ : 0; }

  // The next 16 bits, left-aligned.
  std::uint32_t Peek16() const { return (Load32() << bit_) >> 16; }
  // The next count bits (1 to 32) as a number.
  std::uint32_t Peek(unsigned count) const { return static_cast<std::uint32_t>((Load64() << bit_) >> (64 - count)); }
  void Skip(unsigned count) {
    const unsigned bits = bit_ + count;
    pos_ += bits >> 3;
    bit_ = bits & 7;
  }
  // count from 0 to 32.
  std::uint32_t Read(unsigned count) {
    if (count == 0) return 0;
    const std::uint32_t value = Peek(count);
    Skip(count);
    return value;
  }

  void AlignToByte() {
    if (bit_ != 0) {
      ++pos_;
      bit_ = 0;
    }
  }
  // Bits consumed since the reader was made.
  std::uint64_t BitPosition() const { return (base_ + pos_) * 8 + bit_; }

 private:
  std::uint32_t Load32() const {
    std::uint32_t v;
    std::memcpy(&v, buffer_.data() + pos_, sizeof v);
    return __builtin_bswap32(v);
  }
  std::uint64_t Load64() const {
    std::uint64_t v;
    std::memcpy(&v, buffer_.data() + pos_, sizeof v);
    return __builtin_bswap64(v);
  }

  PackedInput& input_;
  std::vector<std::uint8_t>& buffer_;
  std::size_t pos_ = 0;     // next byte to consume
  unsigned bit_ = 0;        // bits of buffer_[pos_] already consumed
  std::size_t valid_ = 0;   // bytes of buffer_ that came from the input
  std::size_t end_ = 0;     // bytes of buffer_ that can be read (valid_ plus zero padding at the input's end)
  std::uint64_t base_ = 0;  // input bytes dropped from the buffer's front
  bool eof_ = false;
  bool failed_ = false;
};

}  // namespace zi::unrar
