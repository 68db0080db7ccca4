// ZipEntry.h — one entry as the central directory describes it, with 64-bit sizes and offset.
#pragma once

#include <cstdint>

#include "common/core/Text.h"

namespace zi::zip {

struct ZipEntry {
  String name;  // decoded; "/" separates levels, a folder's name ends in "/"
  std::uint16_t versionMadeBy = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t localHeaderOffset = 0;
  std::uint32_t externalAttributes = 0;

  bool IsFolder() const { return name.ends_with(u'/') || name.ends_with(u'\\'); }
};

}  // namespace zi::zip
