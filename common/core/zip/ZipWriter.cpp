// ZipWriter.cpp — entries with their local headers patched once CRC-32 and sizes are known.
#include "common/core/zip/ZipWriter.h"

#include "common/core/Crc32.h"
#include "common/core/FileError.h"
#include "common/core/zip/CompressedFormats.h"
#include "common/core/zip/ZipFormat.h"
#include "common/core/zip/ZipRecords.h"
#include "common/core/zip/ZlibCodec.h"

namespace zi::zip {
namespace {

constexpr std::size_t kReadBlock = 1024 * 1024;
// Files up to this size are deflated whole: doing so is what decides.
constexpr std::uint64_t kDeflatedWithoutProbe = 16u << 20;
// A larger file is judged by samples spread over its whole length, and deflated only when
// most of them shrink by at least a 32nd: compressible headers at the start of compressed
// data (a RAR archive's) must not decide.
constexpr std::size_t kProbeSamples = 8;
constexpr std::size_t kProbeSample = 8 * 1024;
constexpr std::size_t kProbeGainDivisor = 32;

ZipEntry NewEntry(const String& name, DosDateTime time, std::uint32_t attributes, std::uint64_t offset) {
  ZipEntry entry;
  entry.name = name;
  entry.dosTime = time.time;
  entry.dosDate = time.date;
  entry.externalAttributes = attributes;
  entry.localHeaderOffset = offset;
  return entry;
}

}  // namespace

ZipWriter::ZipWriter(ArchiveOutput& out, bool forceZip64, std::uint64_t storedAlignment)
    : out_(out), forceZip64_(forceZip64), storedAlignment_(storedAlignment), buffer_(kProbeSample) {}

void ZipWriter::Put(std::string_view bytes) {
  out_.Write(bytes);
  position_ += bytes.size();
}

void ZipWriter::PutHeader(const ZipEntry& entry) { Put(LocalHeaderBytes(entry, forceZip64_)); }

// The final header must have the placeholder's length, or it would overwrite the data.
void ZipWriter::PatchHeader(const ZipEntry& entry, const std::string& placeholder, std::size_t padding,
                            const String& sourceFile) {
  const std::string header = LocalHeaderBytes(entry, forceZip64_, padding);
  if (header.size() != placeholder.size()) {
    throw FileError(u"File \"" + sourceFile + u"\" changed its size while it was being zipped.");
  }
  out_.Rewrite(entry.localHeaderOffset, placeholder, header);
}

void ZipWriter::AddFolder(const String& name, DosDateTime time) {
  ZipEntry entry = NewEntry(name, time, AttributesFolder, position_);
  entry.method = MethodStored;
  PutHeader(entry);
  entries_.push_back(std::move(entry));
}

// The header goes first with the CRC and the deflated size still 0; a file stored after its
// deflated form came out larger keeps its unpadded header.
void ZipWriter::AddFile(const String& name, const String& sourceFile, DosDateTime time) {
  FileStream in(sourceFile, OpenMode::Read);
  ZipEntry entry = NewEntry(name, time, AttributesFile, position_);
  entry.uncompressedSize = static_cast<std::uint64_t>(in.Size());
  const bool deflate = entry.uncompressedSize > 0 && WorthDeflating(in, entry.uncompressedSize);
  entry.method = deflate ? MethodDeflated : MethodStored;
  if (!deflate) entry.compressedSize = entry.uncompressedSize;
  const std::size_t headerLength = LocalHeaderBytes(entry, forceZip64_).size();
  const bool aligned = !deflate && entry.uncompressedSize >= storedAlignment_;
  const std::size_t padding = aligned ? PaddingToAlign(out_.Origin() + position_ + headerLength, storedAlignment_,
                                                       LocalPaddingRoom(entry, forceZip64_))
                                      : 0;
  const std::string placeholder = LocalHeaderBytes(entry, forceZip64_, padding);
  Put(placeholder);
  const std::uint64_t dataStart = position_;
  if (deflate) Deflate(in, entry);
  if (deflate && entry.compressedSize >= entry.uncompressedSize) {
    out_.CutTo(dataStart);
    position_ = dataStart;
  }
  if (!deflate || entry.compressedSize >= entry.uncompressedSize) Store(sourceFile, entry);
  PatchHeader(entry, placeholder, padding, sourceFile);
  entries_.push_back(std::move(entry));
}

// Deflating already-compressed data (the bundle's RAR archive) costs as much as deflating text
// and gains nothing: such a file is stored without trying, and so is a large file whose samples
// mostly do not shrink.
bool ZipWriter::WorthDeflating(FileStream& in, std::uint64_t size) {
  const std::int32_t signature = in.Read(buffer_.data(), static_cast<std::int32_t>(kSignatureBytes));
  in.Seek(0);
  if (IsAlreadyCompressed(std::string_view(buffer_.data(), static_cast<std::size_t>(signature)))) return false;
  if (size <= kDeflatedWithoutProbe) return true;
  std::size_t shrinking = 0;
  for (std::size_t i = 0; i < kProbeSamples; ++i) {
    in.Seek(static_cast<std::int64_t>((size - kProbeSample) / (kProbeSamples - 1) * i));
    const auto n = static_cast<std::size_t>(in.Read(buffer_.data(), static_cast<std::int32_t>(kProbeSample)));
    std::size_t compressed = 0;
    Deflater().Compress(std::string_view(buffer_.data(), n), true,
                        [&compressed](std::string_view block) { compressed += block.size(); });
    if (compressed + n / kProbeGainDivisor <= n) ++shrinking;
  }
  in.Seek(0);
  return 2 * shrinking > kProbeSamples;
}

void ZipWriter::Deflate(FileStream& in, ZipEntry& entry) {
  buffer_.resize(kReadBlock);
  Deflater deflater;
  Crc32 crc;
  const std::uint64_t start = position_;
  std::uint64_t read = 0;
  const auto put = [this](std::string_view block) { Put(block); };
  for (;;) {
    const std::int32_t n = in.Read(buffer_.data(), static_cast<std::int32_t>(buffer_.size()));
    const std::string_view block(buffer_.data(), static_cast<std::size_t>(n));
    crc.Update(block);
    read += block.size();
    deflater.Compress(block, n == 0, put);
    if (n == 0) break;
  }
  entry.crc = crc.Value();
  entry.uncompressedSize = read;
  entry.compressedSize = position_ - start;
}

void ZipWriter::Store(const String& sourceFile, ZipEntry& entry) {
  entry.crc = out_.CopyFile(sourceFile, entry.uncompressedSize);
  position_ += entry.uncompressedSize;
  entry.method = MethodStored;
  entry.compressedSize = entry.uncompressedSize;
}

void ZipWriter::AddPrepared(const String& name, const PreparedFile& file, DosDateTime time) {
  ZipEntry entry = NewEntry(name, time, AttributesFile, position_);
  entry.method = file.method;
  entry.crc = file.crc;
  entry.uncompressedSize = file.uncompressedSize;
  entry.compressedSize = file.data.size();
  PutHeader(entry);
  Put(file.data);
  entries_.push_back(std::move(entry));
}

void ZipWriter::AddCopy(const ZipEntry& source, ZipReader& reader) {
  ZipEntry entry = source;
  entry.localHeaderOffset = position_;
  PutHeader(entry);
  reader.ReadStoredData(source, [this](std::string_view block) { Put(block); });
  entries_.push_back(std::move(entry));
}

std::uint64_t ZipWriter::Finish(std::string_view comment) {
  DirectoryPlace directory{entries_.size(), position_, 0};
  for (const ZipEntry& entry : entries_) Put(CentralHeaderBytes(entry, forceZip64_));
  directory.size = position_ - directory.offset;
  Put(EndRecordsBytes(directory, comment, forceZip64_));
  return position_;
}

}  // namespace zi::zip
