// Rar5Headers.cpp — the blocks of RAR 5.0 archives.
//
// Every block starts with a CRC32 (4 bytes) of what follows it, the header size
// (a vint of at most 3 bytes), the type, the header flags, the optional extra
// area and data sizes. The extra area closes the header; the data follows it.
#include <algorithm>
#include <string>
#include <utility>

#include "common/core/ArchiveTimes.h"
#include "common/core/Crc32.h"
#include "unrar/archive/Block.h"
#include "unrar/archive/EntryNames.h"
#include "unrar/archive/HeaderBytes.h"
#include "unrar/format/Rar5Layout.h"

namespace zi::unrar {
namespace {

using namespace rar5;

constexpr std::size_t kMaxSizeBytes = 3;     // header sizes stay below 2 MB
constexpr std::uint64_t kMinHeaderSize = 2;  // a type and flags

constexpr std::uint32_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t kRedirectionToFolder = 0x1;
constexpr std::uint64_t kEncryptionAes256 = 0;
constexpr std::uint64_t kEncryptionCheckPresent = 0x1;
constexpr std::uint64_t kEncryptionMacChecksums = 0x2;
constexpr std::uint64_t kLastRedirType = 5;

template <class Array>
void ReadInto(HeaderBytes& r, Array& target) {
  const std::string_view bytes = r.Bytes(target.size());
  if (r.Ok()) std::copy(bytes.begin(), bytes.end(), target.begin());
}

// The archive encryption header's fields and a file encryption record's are alike:
// version, flags, iteration count, salt, the file's IV, then the optional check value.
void ParseEncryption(HeaderBytes& r, bool withIv, EncryptionInfo& info) {
  const std::uint64_t version = r.Vint();
  const std::uint64_t flags = r.Vint();
  info.kind = version == kEncryptionAes256 ? CipherKind::Rar50 : CipherKind::Unknown;
  info.kdfLog2 = r.U8();
  ReadInto(r, info.salt);
  info.saltSize = info.salt.size();
  if (withIv) ReadInto(r, info.iv);
  if (flags & kEncryptionCheckPresent) ReadInto(r, info.check.emplace());
  info.macChecksums = (flags & kEncryptionMacChecksums) != 0;
}

std::uint64_t ReadTime(HeaderBytes& r, bool unix) { return unix ? UnixTimeToFileTime(r.U32()) : r.U64(); }

// Unix times may be followed by the nanoseconds of each time stored, in the same order.
void ParseTimes(HeaderBytes& r, Entry& e) {
  const std::uint64_t flags = r.Vint();
  const bool unix = (flags & kTimeUnix) != 0;
  const std::pair<std::uint64_t, StoredTime*> times[] = {
      {kTimeMtime, &e.mtime}, {kTimeCtime, &e.ctime}, {kTimeAtime, &e.atime}};
  for (const auto& [bit, time] : times) {
    if (flags & bit) time->ticks = ReadTime(r, unix);
  }
  if (!unix || !(flags & kTimeUnixNanoseconds)) return;
  for (const auto& [bit, time] : times) {
    if (!(flags & bit)) continue;
    const std::uint32_t nanoseconds = r.U32();
    if (nanoseconds >= kNanosecondsPerSecond || !time->IsStored()) continue;
    time->ticks += nanoseconds / 100;
    time->nanoseconds = nanoseconds % 100;
  }
}

void ParseRedirection(HeaderBytes& r, Entry& e) {
  const std::uint64_t type = r.Vint();
  const std::uint64_t flags = r.Vint();
  const std::string_view target = r.Bytes(r.Vint());
  // An unknown kind of link is still a link: it is never written as a plain file.
  e.redirType = type >= 1 && type <= kLastRedirType ? static_cast<RedirType>(type) : RedirType::UnixSymlink;
  e.redirToFolder = (flags & kRedirectionToFolder) != 0;
  e.redirTarget = DecodeRar5Name(target);
}

// Each record: its size (from the type on), its type, its data. Unknown records are skipped.
bool ParseExtraArea(std::string_view area, Entry& e) {
  HeaderBytes records(area);
  while (records.Remaining() > 0) {
    const std::uint64_t size = records.Vint();
    HeaderBytes r(records.Bytes(size));
    if (!records.Ok()) return false;
    switch (r.Vint()) {
      case kExtraEncryption:
        e.flags |= kEntryEncrypted;
        ParseEncryption(r, true, e.encryption);
        break;
      case kExtraHash:
        if (r.Vint() == kHashBlake2) {
          const std::string_view digest = r.Bytes(32);
          if (r.Ok()) std::copy(digest.begin(), digest.end(), e.blake2.emplace().begin());
        }
        break;
      case kExtraTime:
        ParseTimes(r, e);
        break;
      case kExtraRedirection:
        ParseRedirection(r, e);
        break;
      default:
        break;
    }
    if (!r.Ok()) return false;
  }
  return true;
}

AlgorithmVersion AlgorithmOf(std::uint64_t version) {
  if (version == 0) return AlgorithmVersion::Rar50;
  if (version == 1) return AlgorithmVersion::Rar70;
  return AlgorithmVersion::Unknown;
}

bool ParseFileFields(HeaderBytes& r, std::uint64_t headerFlags, Entry& e) {
  const std::uint64_t fileFlags = r.Vint();
  e.unpSize = r.Vint();
  e.unpSizeKnown = (fileFlags & kFileSizeUnknown) == 0;
  e.attributes = static_cast<std::uint32_t>(r.Vint());
  if (fileFlags & kFileUnixTime) e.mtime.ticks = UnixTimeToFileTime(r.U32());
  if (fileFlags & kFileCrc) e.crc32 = r.U32();
  const std::uint64_t compression = r.Vint();
  const std::uint64_t host = r.Vint();
  e.name = DecodeRar5Name(r.Bytes(r.Vint()));
  if (!r.Ok()) return false;

  const std::uint64_t version = compression & kCompressionVersionMask;
  const auto method = static_cast<std::uint32_t>((compression >> kCompressionMethodShift) & 0x7);
  const std::uint64_t dictionaryBase = kMinDictionary
                                       << ((compression >> kCompressionDictionaryShift) & kCompressionDictionaryMask);
  const std::uint64_t fraction =
      version == 1 ? (compression >> kCompressionFractionShift) & kCompressionFractionMask : 0;
  const std::uint64_t dictionary = dictionaryBase + dictionaryBase / 32 * fraction;
  const bool solid = (compression & kCompressionSolid) != 0;
  e.hostOs = host == kHostOsWindows ? kHostWindows : host == kHostOsUnix ? kHostUnix : kHostMsDos;
  e.method = kMethodStore + method;
  e.unpVer = version == 0 ? 50 : version == 1 ? 70 : 0;
  e.dictionaryKb = static_cast<std::uint32_t>(std::min<std::uint64_t>(dictionary / 1024, UINT32_MAX));
  if (headerFlags & kHeaderSplitBefore) e.flags |= kEntrySplitBefore;
  if (headerFlags & kHeaderSplitAfter) e.flags |= kEntrySplitAfter;
  if (fileFlags & kFileDirectory) e.flags |= kEntryDirectory;
  if (solid) e.flags |= kEntrySolid;
  // An unknown size sets no bound on what the decoder may deliver.
  const std::uint64_t sizeBound = e.unpSizeKnown ? e.unpSize : UINT64_MAX;
  e.decoder = {AlgorithmOf(version), method, dictionary, solid, sizeBound};
  return true;
}

std::uint32_t MainFlags(std::uint64_t flags, std::uint64_t volumeNumber) {
  std::uint32_t f = 0;
  if (flags & kMainVolume) f |= kArchiveVolume | kArchiveNewNumbering;
  if ((flags & kMainVolume) && volumeNumber == 0) f |= kArchiveFirstVolume;
  if (flags & kMainSolid) f |= kArchiveSolid;
  if (flags & kMainRecovery) f |= kArchiveRecovery;
  if (flags & kMainLocked) f |= kArchiveLocked;
  return f;
}

// The size field and header after the CRC, checked against it. The CRC covers
// both, so they are read in one piece; sizeBytes tells where the header starts.
RarStatus ReadCheckedHeader(ByteSource& source, std::uint64_t offset, std::string& covered, std::size_t& sizeBytes) {
  unsigned char start[4 + kMaxSizeBytes];
  const auto got = source.ReadAt(offset, start, sizeof start);
  if (!got) return RarStatus::ERead;
  if (*got < 5) return RarStatus::BadData;
  std::uint64_t size = 0;
  sizeBytes = 0;
  for (bool more = true; more; ++sizeBytes) {
    if (sizeBytes == kMaxSizeBytes || 4 + sizeBytes >= *got) return RarStatus::BadData;
    const unsigned char b = start[4 + sizeBytes];
    size |= std::uint64_t{b & 0x7Fu} << (7 * sizeBytes);
    more = (b & 0x80) != 0;
  }
  if (size < kMinHeaderSize) return RarStatus::BadData;
  covered.assign(sizeBytes + static_cast<std::size_t>(size), '\0');
  const auto read = source.ReadAt(offset + 4, covered.data(), covered.size());
  if (!read) return RarStatus::ERead;
  if (*read < covered.size()) return RarStatus::BadData;
  const std::uint32_t storedCrc = HeaderBytes(std::string_view(reinterpret_cast<char*>(start), 4)).U32();
  if (kVerifyHeaderCrc && Crc32::Of(covered.data(), covered.size()) != storedCrc) return RarStatus::BadData;
  return RarStatus::Success;
}

// The fields after the common ones, by block type; false when they do not parse.
bool ParseTypeFields(std::uint64_t type, std::uint64_t flags, HeaderBytes& fields, std::string_view extraArea,
                     Block& block) {
  switch (type) {
    case kTypeMain: {
      const std::uint64_t archiveFlags = fields.Vint();
      const std::uint64_t volumeNumber = (archiveFlags & kMainVolumeNumber) ? fields.Vint() : 0;
      block.kind = BlockKind::Main;
      block.archiveFlags = MainFlags(archiveFlags, volumeNumber);
      break;
    }
    case kTypeFile:
    case kTypeService:
      if (!ParseFileFields(fields, flags, block.entry) || !ParseExtraArea(extraArea, block.entry)) return false;
      block.kind = type == kTypeFile ? BlockKind::Entry : BlockKind::Skip;
      break;
    case kTypeEncryption:
      block.kind = BlockKind::EncryptedHeaders;
      ParseEncryption(fields, false, block.encryption);
      break;
    case kTypeEnd:
      // Writers leave the end flags out of a last volume's end block.
      block.kind = BlockKind::End;
      block.moreVolumes = fields.Remaining() > 0 && (fields.Vint() & kEndMoreVolumes) != 0;
      break;
    default:
      block.kind = BlockKind::Skip;
      break;
  }
  return fields.Ok();
}

}  // namespace

RarStatus ReadRar5Block(ByteSource& source, std::uint64_t offset, Block& block) {
  std::string covered;
  std::size_t sizeBytes = 0;
  if (const RarStatus read = ReadCheckedHeader(source, offset, covered, sizeBytes); read != RarStatus::Success) {
    return read;
  }
  // Type, flags, then the extra area and data sizes that the flags announce.
  const std::string_view body = std::string_view(covered).substr(sizeBytes);
  HeaderBytes common(body);
  const std::uint64_t type = common.Vint();
  const std::uint64_t flags = common.Vint();
  const std::uint64_t extraSize = (flags & kHeaderExtra) ? common.Vint() : 0;
  const std::uint64_t dataSize = (flags & kHeaderData) ? common.Vint() : 0;
  if (!common.Ok() || extraSize > common.Remaining()) return RarStatus::BadData;
  const std::size_t extraStart = body.size() - static_cast<std::size_t>(extraSize);
  HeaderBytes fields(body.substr(0, extraStart));
  fields.Skip(common.Position());

  block = Block{};
  block.crcCoversHeader = true;
  if (!ParseTypeFields(type, flags, fields, body.substr(extraStart), block)) return RarStatus::BadData;
  const std::uint64_t headerEnd = offset + 4 + covered.size();
  if (!AddOffsets(headerEnd, dataSize, 0, block.next)) return RarStatus::BadData;
  block.entry.packSize = dataSize;
  block.entry.dataOffset = headerEnd;
  if (type == kTypeService && block.entry.name == u"CMT") {
    CommentLocation& c = block.comment.emplace();
    c.offset = headerEnd;
    c.packSize = dataSize;
    c.decoder = block.entry.decoder;
    c.decoder.solid = false;
    c.crc32 = block.entry.crc32;
    c.utf8 = true;
  }
  return RarStatus::Success;
}

}  // namespace zi::unrar
