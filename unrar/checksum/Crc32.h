// Crc32.h — the CRC32 of RAR archives (the ZIP polynomial), computed incrementally.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::unrar {

class Crc32 {
 public:
  void Update(const void* data, std::size_t size);
  std::uint32_t Value() const { return ~state_; }

  static std::uint32_t Of(const void* data, std::size_t size) {
    Crc32 crc;
    crc.Update(data, size);
    return crc.Value();
  }

 private:
  std::uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace zi::unrar
