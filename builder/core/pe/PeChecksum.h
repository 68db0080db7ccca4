// PeChecksum.h — the image checksum of the PE optional header, taken over the bytes as they are written.
//
// The standard algorithm: the file as 16-bit little-endian words (an odd last byte padded
// with zero, the checksum field itself counted as zero) summed with end-around carry, plus
// the file's length. The sum does not depend on the order of the words, so parts of the file
// can be summed apart, on other threads, and added; a byte counts as a word's low or high
// half by its offset in the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi {

class PeChecksum {
 public:
  // A sum whose next bytes in order lie at file offset start.
  explicit PeChecksum(std::uint64_t start = 0) : end_(start) {}

  // The next bytes of the file, in order.
  void Add(const char* data, std::size_t size);
  // Bytes at a file offset, whatever was added before.
  void AddAt(std::uint64_t offset, const char* data, std::size_t size);
  // Takes back bytes at a file offset that were added before: replaced or cut off.
  void RemoveAt(std::uint64_t offset, const char* data, std::size_t size);
  // Adds a sum taken apart over other bytes of the same file.
  void Merge(const PeChecksum& part) { sum_ += part.sum_; }
  // Adds a sum taken over bytes as if they lay at offset 0, for bytes that lie at offset.
  void MergeAt(std::uint64_t offset, const PeChecksum& part);

  // The file ends at length: the bytes in order go on from there.
  void SetEnd(std::uint64_t length) { end_ = length; }
  // With the file's length the end of the bytes added in order.
  std::uint32_t Value() const;

 private:
  std::uint64_t sum_ = 0;
  std::uint64_t end_ = 0;
};

}  // namespace zi
