// CompressedFormats.h — data that deflating cannot shrink, known by its first bytes: it is stored as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace zi::zip {

// The bytes that decide; fewer at the end of a short file.
inline constexpr std::size_t kSignatureBytes = 7;

// A RAR archive of any version ("Rar!" 1A 07, then 00 or 01 00): the bundle's application archive.
inline bool IsAlreadyCompressed(std::string_view start) {
  return start.substr(0, 6) == std::string_view("Rar!\x1a\x07", 6);
}

}  // namespace zi::zip
