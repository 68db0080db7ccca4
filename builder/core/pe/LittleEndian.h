// LittleEndian.h — little-endian fields of byte strings, as the PE format stores them.
#pragma once

#include <cstdint>
#include <string>

namespace zi {

// The width bytes at offset at; the caller has checked that they exist.
inline std::uint32_t ReadLittle(const std::string& bytes, size_t at, size_t width) {
  std::uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

inline void PutLittle(std::string& bytes, size_t at, std::uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace zi
