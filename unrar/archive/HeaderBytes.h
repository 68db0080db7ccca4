// HeaderBytes.h — bounded little-endian reading of one header's bytes; any overrun marks it broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zi::unrar {

class HeaderBytes {
 public:
  explicit HeaderBytes(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Fixed(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Fixed(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Fixed(4)); }
  std::uint64_t U64() { return Fixed(8); }
  // RAR 5.0's variable-length integer: 7 bits a byte, lowest first, high bit set on all but the last.
  std::uint64_t Vint();
  std::string_view Bytes(std::uint64_t count);
  void Skip(std::uint64_t count) { Bytes(count); }

  bool Ok() const { return ok_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

 private:
  std::uint64_t Fixed(int size);

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace zi::unrar
