// CommentLocation.h — where an archive comment is stored and how it is packed.
//
// RAR 1.5 to 2.x put the comment inside the archive header, RAR 2.9 to 4.x in a
// subblock named CMT and RAR 5.0 in a service block named CMT; all three come
// right after the archive header of the first volume, and are read from there.
#pragma once

#include <cstdint>
#include <optional>

#include "unrar/decode/DecoderProperties.h"

namespace zi::unrar {

struct CommentLocation {
  std::uint64_t offset = 0;  // of the packed bytes in the first volume
  std::uint64_t packSize = 0;
  DecoderProperties decoder;           // the algorithm and the unpacked size
  std::optional<std::uint32_t> crc32;  // of the unpacked text, masked by crcMask
  std::uint32_t crcMask = 0xFFFFFFFF;  // the archive-header form keeps the low 16 bits only
  bool utf8 = false;                   // RAR 5.0 text; older comments are 8-bit text
};

}  // namespace zi::unrar
