// EncodedStream.cpp — byte + key on the way out, byte - key on the way in, modulo 256.
#include "builder/core/EncodedStream.h"

#include <cstring>
#include <vector>

namespace zi {

// Stores project files with each byte raised by the key's low 8 bits and lowers it again on
// reading, so a file must be read with the key it was written with. The shift is the same at every
// position, so no state carries over between calls.
TEncodedStream::TEncodedStream(const String& fileName, OpenMode mode)
    : FileStream(fileName, mode), key_(kProjectFileKey) {}

std::int32_t TEncodedStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const auto* plain = static_cast<const unsigned char*>(buffer);
  const auto key = static_cast<unsigned char>(key_ & 0xFF);
  std::vector<unsigned char> encoded(plain, plain + count);
  // The sum wraps at 256: with the key 0x2A, 0xF0 is stored as 0x1A, and Read's subtraction wraps
  // back to 0xF0.
  for (unsigned char& b : encoded) b = static_cast<unsigned char>(b + key);
  return FileStream::Write(encoded.data(), count);
}

std::int32_t TEncodedStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  std::vector<unsigned char> encoded(static_cast<size_t>(count));
  const std::int32_t n = FileStream::Read(encoded.data(), count);
  const auto key = static_cast<unsigned char>(key_ & 0xFF);
  for (std::int32_t i = 0; i < n; ++i)
    encoded[static_cast<size_t>(i)] = static_cast<unsigned char>(encoded[static_cast<size_t>(i)] - key);
  // After a short read only the n decoded bytes are copied; the rest of the caller's buffer stays
  // untouched.
  std::memcpy(buffer, encoded.data(), static_cast<size_t>(n));
  return n;
}

}  // namespace zi
