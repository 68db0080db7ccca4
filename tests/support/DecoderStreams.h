// DecoderStreams.h — hand-made packed streams for decoder tests: a most-significant-bit-first
// writer, packed input from memory, unpacked output into a string.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "unrar/decode/DecodeStreams.h"

namespace zi::test {

// Packs bits into bytes, feeds bytes to a decoder in the portions it asks for, and collects what
// it writes. A test puts codes into the writer, hands a copy of its bytes to the input, and
// compares the output's text after decoding.
class BitWriter {
 public:
  void Put(std::uint32_t value, unsigned bits) {
    // Takes the highest of the bits first: Put(5, 3) on an empty writer sets 0x80 and 0x20, giving
    // 0xA0. A later Put continues at the fourth bit.
    for (unsigned i = bits; i-- > 0;) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if (value & (1u << i)) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
      ++used_;
    }
  }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t used_ = 0;
};

class MemoryInput : public unrar::PackedInput {
 public:
  explicit MemoryInput(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    // At the end this is 0, which is returned as a count, not as an empty optional.
    const std::size_t n = std::min(count, bytes_.size() - at_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer);
    at_ += n;
    return n;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class TextOutput : public unrar::UnpackedOutput {
 public:
  bool Write(const std::uint8_t* data, std::size_t size) override {
    text.append(reinterpret_cast<const char*>(data), size);
    return true;
  }
  std::string text;
};

}  // namespace zi::test
