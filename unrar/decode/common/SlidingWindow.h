// SlidingWindow.h — the dictionary: the last bytes unpacked, in a power-of-two ring.
//
// Positions count every byte put since Reset, so they keep growing across the
// entries of a solid stream; the ring holds the last Size() of them. The owner
// decides when bytes are final and hands ranges of them on with Emit, before
// they are overwritten.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "unrar/decode/DecodeStreams.h"

namespace zi::unrar {

class SlidingWindow {
 public:
  // An empty ring of at least size bytes (rounded up to a power of two; a
  // larger one already there is kept). A distance reaching before the first
  // byte reads zeros. False when the memory cannot be had; the window is then empty.
  bool Reset(std::uint64_t size);
  // Grows the ring to at least size bytes, keeping position and contents.
  bool Grow(std::uint64_t size);

  std::uint64_t Size() const { return mask_ + 1; }
  std::uint64_t Position() const { return pos_; }
  // The first position put into this ring (since Reset, or kept by Grow):
  // from Oldest() + Size() on, putting bytes overwrites earlier ones.
  std::uint64_t Oldest() const { return oldest_; }

  void Put(std::uint8_t byte) { data_[pos_++ & mask_] = byte; }
  // Repeats length bytes from distance back (1 or more); the copy may overlap
  // itself, and on damaged data reach around the whole ring.
  void Copy(std::uint64_t distance, std::size_t length) {
    if (distance > pos_ - oldest_) {
      CopyFromBeforeStart(distance, length);
      return;
    }
    const std::size_t to = static_cast<std::size_t>(pos_ & mask_);
    const std::size_t from = static_cast<std::size_t>((pos_ - distance) & mask_);
    pos_ += length;
    std::uint8_t* d = data_.get();
    const bool inside = to + length <= Size() && from + length <= Size();
    const bool apart = to >= from + length || from >= to + length;
    if (inside && apart && length > kShortCopy) {
      std::memcpy(d + to, d + from, length);
    } else if (inside && (apart || from < to)) {
      CopyForward(d + to, d + from, apart ? length : to - from, length);
    } else {
      for (std::size_t i = 0; i < length; ++i) d[(to + i) & mask_] = d[(from + i) & mask_];
    }
  }

  // Copies the bytes of positions [from, from + size) to out; they must still be in the ring.
  void Read(std::uint64_t from, std::uint8_t* out, std::size_t size) const;
  // Writes positions [from, to) to output, in at most two pieces.
  bool Emit(std::uint64_t from, std::uint64_t to, UnpackedOutput& output) const;

 private:
  // Damaged data only: bytes before the oldest position the ring holds are zeros.
  void CopyFromBeforeStart(std::uint64_t distance, std::size_t length);
  // Shorter copies are quicker in 8-byte pieces than through a library call.
  static constexpr std::size_t kShortCopy = 64;

  // A copy gap bytes ahead of its source (gap is at least length when the two
  // do not overlap): each piece reads bytes already written.
  static void CopyForward(std::uint8_t* to, const std::uint8_t* from, std::size_t gap, std::size_t length) {
    if (gap == 1) {
      std::memset(to, *from, length);
    } else if (gap >= 8) {
      std::size_t i = 0;
      for (; i + 8 <= length; i += 8) std::memcpy(to + i, from + i, 8);
      for (; i < length; ++i) to[i] = from[i];
    } else {
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    }
  }

  std::unique_ptr<std::uint8_t[]> data_;
  std::uint64_t mask_ = 0;
  std::uint64_t pos_ = 0;
  std::uint64_t oldest_ = 0;  // the first position written into this ring
};

}  // namespace zi::unrar
