// LittleEndian.h — 32-bit words stored least significant byte first, as the archive formats keep them.
#pragma once

#include <cstdint>

namespace zi::unrar {

inline std::uint32_t Load32Le(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

inline void Store32Le(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace zi::unrar
