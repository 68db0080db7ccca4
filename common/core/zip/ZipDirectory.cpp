// ZipDirectory.cpp — locating the end record (and its ZIP64 counterpart) and decoding every central header.
#include "common/core/zip/ZipDirectory.h"

#include <algorithm>
#include <optional>

#include "common/core/LittleEndian.h"
#include "common/core/zip/ZipError.h"
#include "common/core/zip/ZipFormat.h"
#include "common/core/zip/ZipNames.h"

namespace zi::zip {
namespace {

// Reads an archive from its end. ReadEndValues finds the end record in the file's tail, lets a
// ZIP64 record replace its numbers and checks that the directory lies before both;
// ReadCentralDirectory then loads the directory in one read and decodes header after header, each
// one's length giving the place of the next. EndValues carries the numbers between these steps, in
// 64 bits so that either kind of record fits. A header that cannot be decoded ends the read with
// an error, so no partial list is returned.
struct EndValues {
  std::uint64_t entries = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  std::uint32_t disks = 0;        // this disk and the directory's disk, or-ed: 0 for one-part archives
  std::uint64_t recordStart = 0;  // the first end record: the directory must end before it
  std::string comment;
};

// The result shrinks to the count Read returned, so callers must check its size before they decode
// fields from it.
std::string ReadAt(FileStream& file, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  file.Seek(static_cast<std::int64_t>(offset));
  const std::int32_t n = file.Read(bytes.data(), static_cast<std::int32_t>(count));
  bytes.resize(static_cast<std::size_t>(n));
  return bytes;
}

// The last end record whose comment fits inside the file; a few bytes may follow it.
std::optional<std::uint64_t> FindEndRecord(FileStream& file, std::uint64_t fileSize, std::string& tail) {
  // A comment length has 16 bits, so a record that ends the file starts at most 22 + 65535 = 65557
  // bytes before its end.
  const std::uint64_t span = std::min<std::uint64_t>(fileSize, EndRecord::Size + EndRecord::MaxCommentLength);
  tail = ReadAt(file, fileSize - span, static_cast<std::size_t>(span));
  // Counts down from one past the last place where a record fits: a tail of 100 bytes is tried at
  // 78 down to 0, one shorter than 22 bytes not at all.
  for (std::size_t at = tail.size() < EndRecord::Size ? 0 : tail.size() - EndRecord::Size + 1; at-- > 0;) {
    if (Get32(tail, at) != EndRecord::Signature) continue;
    // The signature's bytes can also occur inside a comment; a match whose own comment would run
    // past the tail is passed over.
    if (at + EndRecord::Size + Get16(tail, at + EndRecord::CommentLength) <= tail.size()) {
      return fileSize - span + at;
    }
  }
  return std::nullopt;
}

// Without a locator directly before the end record the values stay as they are. Once there is one,
// its record must be readable, and entries, size and offset are all replaced, whether or not they
// held markers.
void ApplyZip64End(FileStream& file, const String& name, EndValues& end) {
  if (end.recordStart < Zip64Locator::Size) return;
  const std::string locator = ReadAt(file, end.recordStart - Zip64Locator::Size, Zip64Locator::Size);
  if (locator.size() < Zip64Locator::Size || Get32(locator, 0) != Zip64Locator::Signature) return;
  const std::uint64_t at = Get64(locator, Zip64Locator::EndRecordOffset);
  // An offset beyond the end record gives an empty string, which the size check below reports as a
  // missing record.
  const std::string record = at <= end.recordStart ? ReadAt(file, at, Zip64EndRecord::Size) : std::string();
  if (record.size() < Zip64EndRecord::Size || Get32(record, 0) != Zip64EndRecord::Signature) {
    throw ArchiveError(name, u"is damaged: its ZIP64 end record is missing");
  }
  end.entries = Get64(record, Zip64EndRecord::Entries);
  end.size = Get64(record, Zip64EndRecord::DirectorySize);
  end.offset = Get64(record, Zip64EndRecord::DirectoryOffset);
  end.disks |= Get32(record, Zip64EndRecord::ThisDisk) | Get32(record, Zip64EndRecord::DirectoryDisk) |
               Get32(locator, Zip64Locator::EndRecordDisk);
  // The ZIP64 record comes before the end record, so the directory now has to end before this
  // earlier place.
  end.recordStart = at;
}

EndValues ReadEndValues(FileStream& file, const String& name) {
  const auto fileSize = static_cast<std::uint64_t>(file.Size());
  std::string tail;
  const std::optional<std::uint64_t> at = FindEndRecord(file, fileSize, tail);
  if (!at) throw ArchiveError(name, u"is not a ZIP archive, or it is truncated: its end record is missing");
  // Turns the file offset back into a place in the tail: for a 1000-byte file with a 100-byte
  // tail, 978 becomes 978 - 900 = 78.
  const std::string_view record =
      std::string_view(tail).substr(static_cast<std::size_t>(*at - (fileSize - tail.size())));
  EndValues end;
  end.entries = Get16(record, EndRecord::Entries);
  end.size = Get32(record, EndRecord::DirectorySize);
  end.offset = Get32(record, EndRecord::DirectoryOffset);
  end.disks = Get16(record, EndRecord::ThisDisk) | Get16(record, EndRecord::DirectoryDisk);
  end.recordStart = *at;
  end.comment = std::string(record.substr(EndRecord::Size, Get16(record, EndRecord::CommentLength)));
  ApplyZip64End(file, name, end);
  if (end.disks != 0) throw ArchiveError(name, u"spans several disks, which is not supported");
  // The first test keeps the unsigned subtraction from wrapping, and no sum of offset and size is
  // formed that could overflow. With the record at 1000 and the offset at 900, a size up to 100
  // passes.
  if (end.offset > end.recordStart || end.size > end.recordStart - end.offset) {
    throw ArchiveError(name, u"is truncated or damaged: its central directory lies outside the file");
  }
  return end;
}

// Replaces the 32-bit values that hold the marker with those of the ZIP64 extra field.
bool ApplyZip64Extra(std::string_view extra, ZipEntry& entry, bool sizeMarked, bool compressedMarked,
                     bool offsetMarked) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint16_t id = Get16(extra, at);
    const std::size_t length = Get16(extra, at + 2);
    // substr stops at the end of extra, so a field that claims more than is there gives short
    // data, and take fails on it.
    const std::string_view data = extra.substr(at + 4, length);
    at += 4 + length;
    if (id != ExtraId::Zip64) continue;
    std::size_t next = 0;
    // Unmarked values are absent from the field and must not move next: when only the offset is
    // marked, it is read from bytes 0 to 7.
    auto take = [&](bool marked, std::uint64_t& value) {
      if (!marked) return true;
      if (next + 8 > data.size()) return false;
      value = Get64(data, next);
      next += 8;
      return true;
    };
    // The order of these calls is the order of the values in the field.
    return take(sizeMarked, entry.uncompressedSize) && take(compressedMarked, entry.compressedSize) &&
           take(offsetMarked, entry.localHeaderOffset);
  }
  // Having no ZIP64 field is fine as long as no value was marked as being in it.
  return !(sizeMarked || compressedMarked || offsetMarked);
}

// Decodes the central header at `at`; returns its length, or 0 when it is damaged.
std::size_t DecodeCentralHeader(std::string_view directory, std::size_t at, ZipEntry& entry) {
  if (at + CentralHeader::Size > directory.size() || Get32(directory, at) != CentralHeader::Signature) return 0;
  const std::string_view h = directory.substr(at);
  const std::size_t nameLength = Get16(h, CentralHeader::NameLength);
  const std::size_t extraLength = Get16(h, CentralHeader::ExtraLength);
  const std::size_t length = CentralHeader::Size + nameLength + extraLength + Get16(h, CentralHeader::CommentLength);
  // From here on the name and extra field are known to lie inside the directory.
  if (length > h.size()) return 0;
  entry.versionMadeBy = Get16(h, CentralHeader::VersionMadeBy);
  entry.flags = Get16(h, CentralHeader::Flags);
  entry.method = Get16(h, CentralHeader::Method);
  entry.dosTime = Get16(h, CentralHeader::Time);
  entry.dosDate = Get16(h, CentralHeader::Date);
  entry.crc = Get32(h, CentralHeader::Crc);
  entry.compressedSize = Get32(h, CentralHeader::CompressedSize);
  entry.uncompressedSize = Get32(h, CentralHeader::UncompressedSize);
  entry.externalAttributes = Get32(h, CentralHeader::ExternalAttributes);
  entry.localHeaderOffset = Get32(h, CentralHeader::LocalHeaderOffset);
  const std::string_view name = h.substr(CentralHeader::Size, nameLength);
  const std::string_view extra = h.substr(CentralHeader::Size + nameLength, extraLength);
  entry.name = ReadName(name, entry.flags, extra);
  // The three comparisons are made before the call, so they see the 32-bit values and not replaced
  // ones.
  const bool applied = ApplyZip64Extra(extra, entry, entry.uncompressedSize == Zip64Marker32,
                                       entry.compressedSize == Zip64Marker32, entry.localHeaderOffset == Zip64Marker32);
  return applied ? length : 0;
}

}  // namespace

CentralDirectory ReadCentralDirectory(FileStream& file) {
  const String& name = file.FileName();
  EndValues end = ReadEndValues(file, name);
  const std::string directory = ReadAt(file, end.offset, static_cast<std::size_t>(end.size));
  CentralDirectory result{{}, std::move(end.comment), end.offset};
  std::size_t at = 0;
  // A count higher than the headers present ends in the error below: with 3 announced and 2 there,
  // entry 3 is named.
  for (std::uint64_t i = 0; i < end.entries; ++i) {
    ZipEntry entry;
    const std::size_t length = DecodeCentralHeader(directory, at, entry);
    if (length == 0) {
      throw ArchiveError(name,
                         u"is damaged: central directory entry " + DecimalText(i + 1) + u" is unreadable");
    }
    at += length;
    result.entries.push_back(std::move(entry));
  }
  return result;
}

}  // namespace zi::zip
