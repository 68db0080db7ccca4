// BitWriter.h — bits packed most significant first, as RAR 5 reads them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zi::rarwrite {

class BitWriter {
 public:
  // count from 0 to 32; only the low count bits of value are written.
  void Put(std::uint32_t value, unsigned count) {
    if (count == 0) return;
    acc_ = (acc_ << count) | (value & ((std::uint64_t{1} << count) - 1));
    pending_ += count;
    while (pending_ >= 8) {
      pending_ -= 8;
      out_.push_back(static_cast<char>(acc_ >> pending_));
    }
  }
  std::uint64_t BitCount() const { return out_.size() * 8 + pending_; }
  // The bytes written, the last one padded with zero bits.
  std::string Finish() {
    if (pending_ > 0) out_.push_back(static_cast<char>(acc_ << (8 - pending_)));
    pending_ = 0;
    return std::move(out_);
  }

 private:
  std::uint64_t acc_ = 0;
  unsigned pending_ = 0;
  std::string out_;
};

}  // namespace zi::rarwrite
