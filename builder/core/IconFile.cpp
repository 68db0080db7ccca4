// IconFile.cpp — reading the icon directory (6 bytes) and its first entry (16 bytes), little-endian.
#include "IconFile.h"

#include <cstdint>

namespace zi {
namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kEntrySizeField = kDirectorySize + 8;
constexpr size_t kEntryOffsetField = kDirectorySize + 12;

std::uint32_t Little(const std::string& bytes, size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

}  // namespace

std::optional<std::string> FirstIconImage(const std::string& iconFile) {
  if (iconFile.size() < kDirectorySize + kEntrySize) return std::nullopt;
  const bool isIcon = Little(iconFile, 0, 2) == 0 && Little(iconFile, 2, 2) == 1 && Little(iconFile, 4, 2) >= 1;
  if (!isIcon) return std::nullopt;
  const std::uint64_t size = Little(iconFile, kEntrySizeField, 4);
  const std::uint64_t offset = Little(iconFile, kEntryOffsetField, 4);
  if (size == 0 || offset + size > iconFile.size()) return std::nullopt;
  return iconFile.substr(offset, size);
}

}  // namespace zi
