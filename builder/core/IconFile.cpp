// IconFile.cpp — reading the icon directory (6 bytes) and its first entry (16 bytes), little-endian.
#include "builder/core/IconFile.h"

#include <cstdint>

#include "common/core/LittleEndian.h"

namespace zi {
namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kEntrySizeField = kDirectorySize + 8;
constexpr size_t kEntryOffsetField = kDirectorySize + 12;

}  // namespace

std::optional<std::string> FirstIconImage(const std::string& iconFile) {
  if (iconFile.size() < kDirectorySize + kEntrySize) return std::nullopt;
  const bool isIcon = Get16(iconFile, 0) == 0 && Get16(iconFile, 2) == 1 && Get16(iconFile, 4) >= 1;
  if (!isIcon) return std::nullopt;
  const std::uint64_t size = Get32(iconFile, kEntrySizeField);
  const std::uint64_t offset = Get32(iconFile, kEntryOffsetField);
  if (size == 0 || offset + size > iconFile.size()) return std::nullopt;
  return iconFile.substr(offset, size);
}

}  // namespace zi
