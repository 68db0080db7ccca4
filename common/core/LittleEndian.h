// LittleEndian.h — the little-endian fields of binary records (ZIP, PE, icon files, RAR filters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zi {

// Appends fixed-size little-endian values to a byte string.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  ByteWriter& U16(std::uint16_t v) { return Put(v, 2); }
  ByteWriter& U32(std::uint32_t v) { return Put(v, 4); }
  ByteWriter& U64(std::uint64_t v) { return Put(v, 8); }
  ByteWriter& Bytes(std::string_view bytes) {
    out_.append(bytes);
    return *this;
  }

 private:
  ByteWriter& Put(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  std::string& out_;
};

// The value of size bytes at offset; the caller has checked that they exist.
inline std::uint64_t GetLittleEndian(std::string_view bytes, std::size_t offset, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  return v;
}
inline std::uint16_t Get16(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(GetLittleEndian(bytes, offset, 2));
}
inline std::uint32_t Get32(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(GetLittleEndian(bytes, offset, 4));
}
inline std::uint64_t Get64(std::string_view bytes, std::size_t offset) { return GetLittleEndian(bytes, offset, 8); }

// Overwrites size bytes at offset with value; the caller has checked that they exist.
inline void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& bytes, std::size_t offset, std::uint32_t value) {
  PutLittleEndian(bytes, offset, value, 2);
}
inline void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  PutLittleEndian(bytes, offset, value, 4);
}

// The same for byte buffers, as the RAR filters and checksums keep their 32-bit words.
inline std::uint16_t Load16Le(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t Load32Le(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
inline void Store32Le(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace zi
