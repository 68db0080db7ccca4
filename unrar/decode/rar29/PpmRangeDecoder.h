// PpmRangeDecoder.h — the range decoder under RAR 2.9's PPMd blocks, reading whole bytes.
#pragma once

#include <cstdint>

#include "unrar/decode/common/BitReader.h"

namespace zi::unrar {

class PpmRangeDecoder {
 public:
  explicit PpmRangeDecoder(BitReader& in) : in_(in) {}

  // Starts a block at a byte boundary of the input.
  void Init() {
    low_ = code_ = 0;
    range_ = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) code_ = code_ << 8 | Byte();
  }
  // The next byte of the input; 0 once it has run out (Exhausted then tells).
  std::uint32_t Byte() {
    if (!in_.Refilled()) {
      exhausted_ = true;
      return 0;
    }
    return in_.Read(8);
  }
  bool Exhausted() const { return exhausted_; }

  // The count within [0, total) the coded value stands for; total or more when damaged.
  std::uint32_t Threshold(std::uint32_t total) {
    range_ /= total;
    return range_ == 0 ? total : (code_ - low_) / range_;
  }
  std::uint32_t ThresholdShift(unsigned bits) {
    range_ >>= bits;
    return (code_ - low_) / range_;
  }
  void Decode(std::uint32_t start, std::uint32_t size) {
    low_ += start * range_;
    range_ *= size;
    for (;;) {
      if ((low_ ^ (low_ + range_)) >= kTop) {
        if (range_ >= kBottom) break;
        range_ = (0u - low_) & (kBottom - 1);
      }
      if (exhausted_) break;  // a damaged stream can leave no range at all
      code_ = code_ << 8 | Byte();
      range_ <<= 8;
      low_ <<= 8;
    }
  }

 private:
  static constexpr std::uint32_t kTop = 1u << 24;
  static constexpr std::uint32_t kBottom = 1u << 15;

  BitReader& in_;
  std::uint32_t low_ = 0;
  std::uint32_t code_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  bool exhausted_ = false;
};

}  // namespace zi::unrar
