// Rar4Headers.cpp — the blocks of RAR 1.5 to 4.x archives.
//
// Every block starts with HEAD_CRC (2), HEAD_TYPE (1), HEAD_FLAGS (2), HEAD_SIZE (2)
// and, when HEAD_FLAGS has 0x8000, ADD_SIZE (4): the size of data after the header.
#include <algorithm>
#include <string>

#include "common/core/ArchiveTimes.h"
#include "common/core/Crc32.h"
#include "unrar/archive/Block.h"
#include "unrar/archive/EntryNames.h"
#include "unrar/archive/HeaderBytes.h"
#include "unrar/archive/Rar4ExtendedTimes.h"

namespace zi::unrar {
namespace {

constexpr std::size_t kBaseHeaderSize = 7;
constexpr std::size_t kFileHeaderFixedSize = 32;
constexpr std::size_t kMainHeaderFixedSize = 13;
constexpr std::size_t kCommentHeaderSize = 13;  // of the comment block inside the archive header

constexpr std::uint8_t kTypeMain = 0x73;
constexpr std::uint8_t kTypeComment = 0x75;
constexpr std::uint8_t kTypeFile = 0x74;
constexpr std::uint8_t kTypeSubblock = 0x7A;
constexpr std::uint8_t kTypeEnd = 0x7B;

constexpr std::uint16_t kLongBlock = 0x8000;
constexpr std::uint16_t kMainFlagsReported = 0x01FF;  // the same bits as the reported archive flags
constexpr std::uint16_t kMainComment = 0x0002;
constexpr std::uint16_t kEndNextVolume = 0x0001;

constexpr std::uint16_t kFileSplitBefore = 0x0001;
constexpr std::uint16_t kFileSplitAfter = 0x0002;
constexpr std::uint16_t kFileEncrypted = 0x0004;
constexpr std::uint16_t kFileSolid = 0x0010;
constexpr std::uint16_t kFileDictionaryMask = 0x00E0;
constexpr std::uint16_t kFileLarge = 0x0100;
constexpr std::uint16_t kFileUnicode = 0x0200;
constexpr std::uint16_t kFileSalt = 0x0400;
constexpr std::uint16_t kFileExtendedTime = 0x1000;
constexpr std::size_t kSaltSize = 8;

constexpr std::uint32_t kUnixTypeMask = 0xF000;
constexpr std::uint32_t kUnixSymlink = 0xA000;
constexpr std::uint32_t kDosDirectoryAttribute = 0x10;

AlgorithmVersion AlgorithmOf(std::uint32_t unpVer) {
  if (unpVer == 15) return AlgorithmVersion::Rar15;
  if (unpVer == 20 || unpVer == 26) return AlgorithmVersion::Rar20;
  if (unpVer == 29 || unpVer == 36) return AlgorithmVersion::Rar29;
  return AlgorithmVersion::Unknown;
}

// RAR 2.9 brought AES; the data of older versions is encrypted with their own ciphers.
CipherKind CipherOf(std::uint32_t unpVer) { return unpVer >= 29 ? CipherKind::Rar30 : CipherKind::Rar20; }

bool IsDirectory(std::uint16_t flags, const Entry& e) {
  if ((flags & kFileDictionaryMask) == kFileDictionaryMask) return true;
  // RAR 1.5 had no folder flag: folders were entries with the MS-DOS folder attribute.
  return e.unpVer < 20 && e.hostOs != kHostUnix && (e.attributes & kDosDirectoryAttribute) != 0;
}

std::uint32_t EntryFlags(std::uint16_t flags) {
  std::uint32_t f = 0;
  if (flags & kFileSplitBefore) f |= kEntrySplitBefore;
  if (flags & kFileSplitAfter) f |= kEntrySplitAfter;
  if (flags & kFileEncrypted) f |= kEntryEncrypted;
  if (flags & kFileSolid) f |= kEntrySolid;
  return f;
}

// The file header, also the layout of the newer subblocks: sizes, system, checksum, name.
bool ParseFileHeader(std::string_view header, std::uint16_t flags, Entry& e) {
  HeaderBytes r(header.substr(kBaseHeaderSize));
  e.packSize = r.U32();
  e.unpSize = r.U32();
  e.hostOs = r.U8();
  e.crc32 = r.U32();
  e.dosTime = r.U32();
  e.unpVer = r.U8();
  e.method = r.U8();
  const std::uint16_t nameSize = r.U16();
  e.attributes = r.U32();
  if (flags & kFileLarge) {
    e.packSize |= std::uint64_t{r.U32()} << 32;
    e.unpSize |= std::uint64_t{r.U32()} << 32;
  }
  const std::string_view name = r.Bytes(nameSize);
  const std::string_view salt = (flags & kFileSalt) ? r.Bytes(kSaltSize) : std::string_view{};
  if (!r.Ok()) return false;

  e.name = DecodeRar4Name(name, (flags & kFileUnicode) != 0, e.hostOs);
  e.flags = EntryFlags(flags);
  if (IsDirectory(flags, e)) e.flags |= kEntryDirectory;
  e.dictionaryKb = e.IsDirectory() ? 0 : 64u << ((flags & kFileDictionaryMask) >> 5);
  e.mtime.ticks = DosTimeToFileTime(e.dosTime);
  if (e.IsEncrypted()) {
    e.encryption.kind = CipherOf(e.unpVer);
    e.encryption.saltSize = salt.size();
    std::copy(salt.begin(), salt.end(), e.encryption.salt.begin());
  }
  const std::size_t timesAt = kBaseHeaderSize + r.Position();  // past the salt
  if ((flags & kFileExtendedTime) && timesAt < header.size()) ReadExtendedTimes(header.substr(timesAt), e);
  if (e.hostOs == kHostUnix && (e.attributes & kUnixTypeMask) == kUnixSymlink) e.redirType = RedirType::UnixSymlink;
  e.decoder = {AlgorithmOf(e.unpVer), e.method - kMethodStore, std::uint64_t{e.dictionaryKb} * 1024,
               (flags & kFileSolid) != 0, e.unpSize};
  return true;
}

bool CrcCoversHeader(std::uint8_t type) {
  return type == kTypeMain || type == kTypeFile || type == kTypeSubblock || type == kTypeEnd;
}

// The comment block inside an archive header of RAR 1.5 to 2.x: its own base
// fields, the unpacked size (2), the version and method, the low half of the
// text's CRC32 (2), then the packed text.
std::optional<CommentLocation> ParseHeaderComment(std::string_view header, std::uint64_t offset) {
  if (header.size() < kMainHeaderFixedSize + kCommentHeaderSize) return std::nullopt;
  HeaderBytes r(header.substr(kMainHeaderFixedSize));
  r.Skip(2);
  const std::uint8_t type = r.U8();
  r.Skip(2);
  const std::uint16_t size = r.U16();
  const std::uint16_t unpSize = r.U16();
  const std::uint8_t unpVer = r.U8();
  const std::uint8_t method = r.U8();
  const std::uint16_t crc = r.U16();
  if (!r.Ok() || type != kTypeComment || size < kCommentHeaderSize || kMainHeaderFixedSize + size > header.size() ||
      method < kMethodStore) {
    return std::nullopt;
  }
  CommentLocation c;
  c.offset = offset + kMainHeaderFixedSize + kCommentHeaderSize;
  c.packSize = size - kCommentHeaderSize;
  c.decoder = {AlgorithmOf(unpVer), method - kMethodStore, 64 * 1024, false, unpSize};
  c.crc32 = crc;
  c.crcMask = 0xFFFF;
  return c;
}

// A CMT subblock of RAR 2.9 to 4.x: a file header whose data is the packed text.
CommentLocation SubblockComment(const Entry& e, std::uint64_t dataOffset) {
  CommentLocation c;
  c.offset = dataOffset;
  c.packSize = e.packSize;
  c.decoder = e.decoder;
  c.decoder.solid = false;
  c.crc32 = e.crc32;
  return c;
}

// The header CRC covers the whole header. An archive header with a comment
// inside may also carry the CRC of its fixed part alone, as the comment block
// has its own checks.
bool CrcMatches(std::string_view header, std::uint8_t type, std::uint16_t flags, std::uint16_t stored) {
  if ((Crc32::Of(header.data() + 2, header.size() - 2) & 0xFFFF) == stored) return true;
  return type == kTypeMain && (flags & kMainComment) && header.size() > kMainHeaderFixedSize &&
         (Crc32::Of(header.data() + 2, kMainHeaderFixedSize - 2) & 0xFFFF) == stored;
}

// The whole header, checked against its CRC where the block kind has one over all of it.
RarStatus ReadCheckedHeader(ByteSource& source, std::uint64_t offset, std::string& header) {
  unsigned char base[kBaseHeaderSize];
  const auto got = source.ReadAt(offset, base, sizeof base);
  if (!got) return RarStatus::ERead;
  if (*got < sizeof base) return RarStatus::BadData;
  const auto storedCrc = static_cast<std::uint16_t>(base[0] | base[1] << 8);
  const std::uint8_t type = base[2];
  const auto flags = static_cast<std::uint16_t>(base[3] | base[4] << 8);
  const auto size = static_cast<std::size_t>(base[5] | base[6] << 8);
  if (size < kBaseHeaderSize + ((flags & kLongBlock) ? 4 : 0)) return RarStatus::BadData;
  header.assign(size, '\0');
  const auto read = source.ReadAt(offset, header.data(), size);
  if (!read) return RarStatus::ERead;
  if (*read < size) return RarStatus::BadData;
  if (kVerifyHeaderCrc && CrcCoversHeader(type) && !CrcMatches(header, type, flags, storedCrc)) {
    return RarStatus::BadData;
  }
  return RarStatus::Success;
}

}  // namespace

RarStatus ReadRar4Block(ByteSource& source, std::uint64_t offset, Block& block) {
  std::string header;
  if (const RarStatus read = ReadCheckedHeader(source, offset, header); read != RarStatus::Success) return read;
  HeaderBytes base(header);
  base.Skip(2);
  const std::uint8_t type = base.U8();
  const std::uint16_t flags = base.U16();
  base.Skip(2);
  std::uint64_t dataSize = (flags & kLongBlock) ? base.U32() : 0;

  block = Block{};
  block.crcCoversHeader = CrcCoversHeader(type);
  switch (type) {
    case kTypeMain:
      // With kArchiveEncryptedHeaders among its flags the headers after it are encrypted.
      block.kind = BlockKind::Main;
      block.archiveFlags = flags & kMainFlagsReported;
      if (flags & kMainComment) block.comment = ParseHeaderComment(header, offset);
      break;
    case kTypeFile:
    case kTypeSubblock:
      if (header.size() < kFileHeaderFixedSize || !ParseFileHeader(header, flags, block.entry)) {
        return RarStatus::BadData;
      }
      block.kind = type == kTypeFile ? BlockKind::Entry : BlockKind::Skip;
      dataSize = block.entry.packSize;
      if (type == kTypeSubblock && block.entry.name == u"CMT") {
        block.comment = SubblockComment(block.entry, offset + header.size());
      }
      break;
    case kTypeEnd:
      block.kind = BlockKind::End;
      block.moreVolumes = (flags & kEndNextVolume) != 0;
      break;
    default:
      block.kind = BlockKind::Skip;
      break;
  }
  if (!AddOffsets(offset, header.size(), dataSize, block.next)) return RarStatus::BadData;
  block.entry.dataOffset = offset + header.size();
  return RarStatus::Success;
}

}  // namespace zi::unrar
