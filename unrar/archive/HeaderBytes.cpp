// HeaderBytes.cpp — the bounded readers; a failed read yields 0 and leaves the position at the end.
#include "unrar/archive/HeaderBytes.h"

namespace zi::unrar {
namespace {

constexpr int kMaxVintBytes = 10;  // 64 bits at 7 bits a byte

}  // namespace

std::uint64_t HeaderBytes::Fixed(int size) {
  if (Remaining() < static_cast<std::size_t>(size)) {
    // ok_ is never set back and nothing remains after this, so a caller can read a run of fields
    // and test Ok() once.
    ok_ = false;
    position_ = bytes_.size();
    return 0;
  }
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    // The unsigned cast stops bytes from 0x80 up sign-extending; bytes 34 12 give 0x1234.
    value |= std::uint64_t{static_cast<unsigned char>(bytes_[position_ + static_cast<std::size_t>(i)])} << (8 * i);
  }
  position_ += static_cast<std::size_t>(size);
  return value;
}

std::uint64_t HeaderBytes::Vint() {
  std::uint64_t value = 0;
  for (int i = 0; i < kMaxVintBytes && position_ < bytes_.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes_[position_++]);
    // Bytes 96 01 give 0x16 + (1 << 7) = 150. A tenth byte shifts by 63, so only its lowest bit
    // survives.
    value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) == 0) return value;
  }
  ok_ = false;
  position_ = bytes_.size();
  return 0;
}

std::string_view HeaderBytes::Bytes(std::uint64_t count) {
  // Compared in 64 bits before the casts below narrow count, so a huge count fails instead of
  // wrapping.
  if (Remaining() < count) {
    ok_ = false;
    position_ = bytes_.size();
    return {};
  }
  const std::string_view part = bytes_.substr(position_, static_cast<std::size_t>(count));
  position_ += static_cast<std::size_t>(count);
  return part;
}

}  // namespace zi::unrar
