// ArchiveOutput.cpp — the observed copy on two threads, and the archive written to a file.
#include "common/core/zip/ArchiveOutput.h"

#include <future>

#include "common/core/Crc32.h"

namespace zi::zip {
namespace {

// Read in blocks that stay in the processor's cache while they are summed: smaller ones for the
// many small copies, which the allocator then reuses instead of mapping fresh pages each time.
constexpr std::uint64_t kSmallBlock = 64 << 10;
constexpr std::uint64_t kLargeBlock = 256 << 10;
constexpr std::uint64_t kThreadedCopy = 8u << 20;

void ReadObserved(const String& sourceFile, FileRange range, const ByteSink& observe) {
  ReadBlocks(sourceFile, range, range.Size < kThreadedCopy ? kSmallBlock : kLargeBlock, observe);
}

}  // namespace

// Where the bytes pass through the process anyway, and for a small range, each block is read,
// observed and written in turn; a second reader only pays beside a copy in the system.
void CopyObserved(FileStream& target, const String& sourceFile, FileRange range, const ByteSink& observe) {
  if (!kCopiesInSystem || range.Size < kThreadedCopy) {
    ReadObserved(sourceFile, range, [&](std::string_view block) {
      observe(block);
      target.Write(block.data(), static_cast<std::int32_t>(block.size()));
    });
    return;
  }
  FileStream source(sourceFile, range);
  std::future<void> reading = std::async(std::launch::async, ReadObserved, sourceFile, range, std::cref(observe));
  target.CopyFrom(source, range.Size);
  reading.get();
}

void FileArchiveOutput::Write(std::string_view bytes) {
  file_.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::uint32_t FileArchiveOutput::CopyFile(const String& sourceFile, std::uint64_t size) {
  Crc32 crc;
  CopyObserved(file_, sourceFile, {0, size}, [&crc](std::string_view block) { crc.Update(block); });
  return crc.Value();
}

void FileArchiveOutput::Rewrite(std::uint64_t at, std::string_view, std::string_view now) {
  const std::int64_t end = file_.Position();
  file_.Seek(static_cast<std::int64_t>(at));
  Write(now);
  file_.Seek(end);
}

void FileArchiveOutput::CutTo(std::uint64_t length) { file_.Seek(static_cast<std::int64_t>(length)); }

}  // namespace zi::zip
