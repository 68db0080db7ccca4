// SlidingWindow.cpp — allocation that reports failure instead of throwing, and ring-aware copies out.
#include "unrar/decode/common/SlidingWindow.h"

#include <algorithm>
#include <bit>
#include <new>

namespace zi::unrar {
namespace {

std::unique_ptr<std::uint8_t[]> Allocate(std::uint64_t size) {
  if (size > SIZE_MAX / 2) return nullptr;
  try {
    return std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

bool SlidingWindow::Reset(std::uint64_t size) {
  const std::uint64_t rounded = std::bit_ceil(std::max<std::uint64_t>(size, 1));
  pos_ = 0;
  oldest_ = 0;
  if (data_ && Size() >= rounded) return true;
  data_.reset();
  mask_ = 0;
  data_ = Allocate(rounded);
  if (!data_) return false;
  mask_ = rounded - 1;
  return true;
}

bool SlidingWindow::Grow(std::uint64_t size) {
  const std::uint64_t rounded = std::bit_ceil(std::max<std::uint64_t>(size, 1));
  if (data_ && rounded <= Size()) return true;
  std::unique_ptr<std::uint8_t[]> grown = Allocate(rounded);
  if (!grown) return false;
  if (data_) {
    const std::uint64_t kept = std::min(pos_ - oldest_, Size());
    const std::uint64_t from = pos_ - kept;
    for (std::uint64_t p = from; p < pos_;) {
      const std::size_t piece =
          static_cast<std::size_t>(std::min({pos_ - p, Size() - (p & mask_), rounded - (p & (rounded - 1))}));
      std::memcpy(grown.get() + (p & (rounded - 1)), data_.get() + (p & mask_), piece);
      p += piece;
    }
  }
  oldest_ = pos_ - std::min(pos_ - oldest_, Size());
  data_ = std::move(grown);
  mask_ = rounded - 1;
  return true;
}

void SlidingWindow::CopyFromBeforeStart(std::uint64_t distance, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i, ++pos_) {
    const bool held = pos_ >= distance && pos_ - distance >= oldest_;
    data_[pos_ & mask_] = held ? data_[(pos_ - distance) & mask_] : std::uint8_t{0};
  }
}

void SlidingWindow::Read(std::uint64_t from, std::uint8_t* out, std::size_t size) const {
  while (size > 0) {
    const std::size_t at = static_cast<std::size_t>(from & mask_);
    const std::size_t piece = std::min<std::size_t>(size, static_cast<std::size_t>(Size()) - at);
    std::memcpy(out, data_.get() + at, piece);
    out += piece;
    from += piece;
    size -= piece;
  }
}

bool SlidingWindow::Emit(std::uint64_t from, std::uint64_t to, UnpackedOutput& output) const {
  while (from < to) {
    const std::size_t at = static_cast<std::size_t>(from & mask_);
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, Size() - at));
    if (!output.Write(data_.get() + at, piece)) return false;
    from += piece;
  }
  return true;
}

}  // namespace zi::unrar
