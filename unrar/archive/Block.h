// Block.h — one header block of either format, reduced to what the reader acts on.
#pragma once

#include <cstdint>

#include "unrar/archive/CommentLocation.h"
#include "unrar/archive/Entry.h"
#include "unrar/base/ByteSource.h"
#include "unrar/base/RarStatus.h"
#include "unrar/crypto/EncryptionInfo.h"

namespace zi::unrar {

enum class BlockKind {
  Main,              // the archive header: archiveFlags
  Entry,             // a file or folder: entry
  End,               // the end of this volume: moreVolumes
  EncryptedHeaders,  // RAR 5.0: every header after it is encrypted as encryption says
  Skip,              // service data, comments, recovery records, unknown blocks
};

struct Block {
  BlockKind kind = BlockKind::Skip;
  std::uint64_t next = 0;  // offset just past the block and its data
  std::uint32_t archiveFlags = 0;
  bool moreVolumes = false;
  std::optional<CommentLocation> comment;  // an archive header or comment block that holds the comment
  bool crcCoversHeader = false;  // a CRC over the whole header was there to be checked
  EncryptionInfo encryption;     // of the headers after an EncryptedHeaders block
  Entry entry;
};

// Reads the block that starts at offset. BadData for a damaged or truncated
// header, ERead when the source cannot be read.
RarStatus ReadRar4Block(ByteSource& source, std::uint64_t offset, Block& block);
RarStatus ReadRar5Block(ByteSource& source, std::uint64_t offset, Block& block);

// Fuzzing builds accept any header CRC, so that mutated headers reach the parser.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr bool kVerifyHeaderCrc = false;
#else
inline constexpr bool kVerifyHeaderCrc = true;
#endif

// sum := offset + a + b; false when that does not fit in 64 bits.
inline bool AddOffsets(std::uint64_t offset, std::uint64_t a, std::uint64_t b, std::uint64_t& sum) {
  if (a > UINT64_MAX - offset || b > UINT64_MAX - offset - a) return false;
  sum = offset + a + b;
  return true;
}

}  // namespace zi::unrar
