// Crc32.h — the CRC-32 of ZIP and RAR (one polynomial), summed incrementally at memory speed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zi {

// As zlib's crc32_z: crc is the sum of the bytes before, 0 for none.
std::uint32_t UpdateCrc32(std::uint32_t crc, const void* data, std::size_t size);

class Crc32 {
 public:
  void Update(const void* data, std::size_t size) { value_ = UpdateCrc32(value_, data, size); }
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  std::uint32_t Value() const { return value_; }

  static std::uint32_t Of(const void* data, std::size_t size) { return UpdateCrc32(0, data, size); }

 private:
  std::uint32_t value_ = 0;
};

}  // namespace zi
