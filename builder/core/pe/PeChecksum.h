// PeChecksum.h — the image checksum of the PE optional header, taken over the bytes as they are written.
//
// The standard algorithm: the file as 16-bit little-endian words (an odd last byte padded
// with zero, the checksum field itself counted as zero) summed with end-around carry, plus
// the file's length.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi {

class PeChecksum {
 public:
  // The next bytes of the file, in order.
  void Add(const char* data, std::size_t size);
  std::uint32_t Value() const;

 private:
  std::uint64_t sum_ = 0;
  std::uint64_t length_ = 0;
  int pending_ = -1;  // the low byte of a word whose high byte has not come yet
};

}  // namespace zi
