// ZipReader.cpp — locating each entry's data through its local header, inflating it and checking it.
#include "common/core/zip/ZipReader.h"

#include <algorithm>

#include "common/core/Crc32.h"
#include "common/core/LittleEndian.h"
#include "common/core/zip/ZipError.h"
#include "common/core/zip/ZipFormat.h"

namespace zi::zip {
namespace {

// Also the size of buffer_, and so the largest block ReadRange hands to a sink.
constexpr std::size_t kReadBlock = 1024 * 1024;

// Counts and checksums the decompressed bytes on their way to the sink.
class CheckedSink {
 public:
  // Only a reference to the sink is kept, so the sink has to outlive this object; in ReadData both
  // last for the one call.
  CheckedSink(const ByteSink& sink, std::uint64_t expected) : sink_(sink), expected_(expected) {}
  // False once more bytes came than the directory announced.
  bool Put(std::string_view block) {
    // Counting comes before forwarding, so a block that crosses the limit is refused whole. With
    // 10 bytes expected and two blocks of 6, the first reaches the sink and the second, bringing
    // the count to 12, does not.
    produced_ += block.size();
    if (produced_ > expected_) return false;
    crc_.Update(block);
    sink_(block);
    return true;
  }
  std::uint64_t Produced() const { return produced_; }
  std::uint32_t Crc() const { return crc_.Value(); }

 private:
  const ByteSink& sink_;
  std::uint64_t expected_;
  std::uint64_t produced_ = 0;
  Crc32 crc_;
};

}  // namespace

// file_ is declared before directory_ in the class, and the directory is read through the file
// opened just before; swapping the two members would break this.
ZipReader::ZipReader(const String& zipFile)
    : file_(zipFile, OpenMode::Read), directory_(ReadCentralDirectory(file_)), buffer_(kReadBlock) {}

ZipReader::ZipReader(const String& file, FileRange range)
    : file_(file, range), directory_(ReadCentralDirectory(file_)), buffer_(kReadBlock) {}

ZipError ZipReader::EntryError(const ZipEntry& entry, StringView problem) const {
  return ArchiveError(file_.FileName(), u"is damaged: the entry \"" + entry.name + u"\" " + String(problem));
}

std::uint64_t ZipReader::DataOffset(const ZipEntry& entry) {
  // Entry data comes before the central directory, so the directory's offset bounds both the
  // header and the data.
  const std::uint64_t limit = directory_.offset;
  // Comparing by subtraction keeps a huge offset from wrapping around 64 bits; the first test
  // ensures the difference is not negative.
  if (entry.localHeaderOffset > limit || limit - entry.localHeaderOffset < LocalHeader::Size) {
    throw EntryError(entry, u"lies outside the file");
  }
  std::string header(LocalHeader::Size, '\0');
  file_.Seek(static_cast<std::int64_t>(entry.localHeaderOffset));
  if (file_.Read(header.data(), static_cast<std::int32_t>(header.size())) != static_cast<std::int32_t>(header.size()) ||
      Get32(header, 0) != LocalHeader::Signature) {
    throw EntryError(entry, u"has no local header");
  }
  // The name and extra lengths come from the local header because its extra field can differ from
  // the central one, for example by alignment padding. A 30-byte header at 100 with a 5-byte name
  // and 20 extra bytes puts the data at 155.
  const std::uint64_t data = entry.localHeaderOffset + LocalHeader::Size + Get16(header, LocalHeader::NameLength) +
                             Get16(header, LocalHeader::ExtraLength);
  if (data > limit || limit - data < entry.compressedSize) throw EntryError(entry, u"is truncated");
  return data;
}

// The sink sees views into buffer_, which the next read overwrites. A count of 0 never calls it.
void ZipReader::ReadRange(std::uint64_t offset, std::uint64_t count, const ByteSink& sink) {
  file_.Seek(static_cast<std::int64_t>(offset));
  while (count > 0) {
    const auto want = static_cast<std::int32_t>(std::min<std::uint64_t>(count, buffer_.size()));
    const std::int32_t got = file_.Read(buffer_.data(), want);
    if (got <= 0) throw ArchiveError(file_.FileName(), u"is truncated");
    sink(std::string_view(buffer_.data(), static_cast<std::size_t>(got)));
    // A short read is no error: the loop goes on with what is left, and only a read of nothing
    // before count is used up throws.
    count -= static_cast<std::uint64_t>(got);
  }
}

void ZipReader::ReadStoredData(const ZipEntry& entry, const ByteSink& sink) {
  // Neither method, encryption, size nor CRC is checked here, so entries that ReadData refuses can
  // still be copied.
  ReadRange(DataOffset(entry), entry.compressedSize, sink);
}

void ZipReader::ReadData(const ZipEntry& entry, const ByteSink& sink) {
  if (entry.flags & FlagEncrypted) throw EntryError(entry, u"is encrypted, which is not supported");
  if (entry.method != MethodStored && entry.method != MethodDeflated) {
    throw EntryError(
        entry, u"uses compression method " + DecimalText(entry.method) + u", which is not supported");
  }
  CheckedSink checked(sink, entry.uncompressedSize);
  // The exception leaves through ReadRange, and for deflated data through Inflate as well, which
  // stops reading at once.
  const auto put = [&](std::string_view block) {
    if (!checked.Put(block)) throw EntryError(entry, u"holds more data than its size");
  };
  const std::uint64_t offset = DataOffset(entry);
  if (entry.method == MethodStored) {
    ReadRange(offset, entry.compressedSize, put);
  } else {
    Inflater inflater;
    InflateStatus status = InflateStatus::NeedMore;
    ReadRange(offset, entry.compressedSize, [&](std::string_view block) {
      std::size_t unused = 0;
      // The status carries over from block to block. Once the stream has ended, further blocks of
      // the range are read but no longer inflated.
      if (status == InflateStatus::NeedMore) status = inflater.Inflate(block, put, unused);
      if (status == InflateStatus::DataError) throw EntryError(entry, u"holds damaged compressed data");
    });
    // Input that runs out in mid-stream leaves NeedMore. So does a deflated entry with a
    // compressed size of 0, as the lambda is then never called.
    if (status != InflateStatus::Ended) throw EntryError(entry, u"holds damaged or truncated compressed data");
  }
  // Too many bytes have already thrown in put, so a difference here means too few. Both final
  // checks run after the sink has received the data, so a caller must discard its output when this
  // throws.
  if (checked.Produced() != entry.uncompressedSize) throw EntryError(entry, u"is shorter than its size");
  if (checked.Crc() != entry.crc) throw EntryError(entry, u"fails its CRC check");
}

}  // namespace zi::zip
