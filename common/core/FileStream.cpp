// FileStream.cpp — the file stream over the system's file calls; failures become FileError.
#include "common/core/FileStream.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include "common/core/FileError.h"

namespace zi {
namespace {

// Gives files a position-based stream whose system failures are thrown as FileError, and builds
// whole-file, block-wise and replacing helpers on it. A stream may cover a range: base_ shifts
// Seek and Position, and limit_ stands in for the file's size. Reads, writes and seeks share the
// one position of the underlying file, so their order matters.
constexpr std::size_t kBlock = 1 << 20;

FileError EndsEarly(const String& fileName) { return FileError(u"The file " + Quoted(fileName) + u" ends early."); }

// Reads size bytes from the stream's position through buffer, block by block.
void CopyThrough(FileStream& in, std::uint64_t size, std::vector<char>& buffer,
                 const std::function<void(std::string_view)>& take) {
  for (std::uint64_t left = size; left > 0;) {
    const auto want = static_cast<std::int32_t>(std::min<std::uint64_t>(left, buffer.size()));
    const std::int32_t n = in.Read(buffer.data(), want);
    // Read gives 0 at the end of the file; without this throw, left would stay the same and the
    // loop would never finish.
    if (n <= 0) throw EndsEarly(in.FileName());
    take(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    left -= static_cast<std::uint64_t>(n);
  }
}

SystemFile OpenOrThrow(const String& fileName, OpenMode mode) {
  std::optional<SystemFile> file = SystemFile::Open(fileName, mode);
  if (!file) {
    const String verb = mode == OpenMode::Read ? u"Cannot open file " : u"Cannot create file ";
    throw FileError(verb + Quoted(fileName) + u". " + SystemErrorText());
  }
  return std::move(*file);
}

}  // namespace

FileStream::FileStream(const String& fileName, OpenMode mode)
    : fileName_(fileName), file_(OpenOrThrow(fileName, mode)) {}

FileStream::FileStream(const String& fileName, FileRange range)
    : fileName_(fileName), file_(OpenOrThrow(fileName, OpenMode::Read)), base_(range.Offset), limit_(range.Size) {
  const std::optional<std::uint64_t> size = file_.Size();
  // Subtracting after the offset check avoids Offset + Size, which could wrap. In a 100-byte file,
  // offset 80 leaves 20 bytes, so a Size of 30 throws.
  if (!size || *size < range.Offset || *size - range.Offset < range.Size) {
    throw FileError(u"The file " + Quoted(fileName) + u" is shorter than the part of it to be read.");
  }
  Seek(0);
}

void FileStream::Fail(const char16_t* what) const {
  throw FileError(what + Quoted(fileName_) + u". " + SystemErrorText());
}

std::int32_t FileStream::Read(void* buffer, std::int32_t count) {
  if (limit_) {
    const std::int64_t here = Position();
    if (here < 0) Fail(u"Cannot read file ");
    count = static_cast<std::int32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(count), *limit_ - static_cast<std::uint64_t>(here)));
  }
  if (count <= 0) return 0;
  const std::optional<std::size_t> n = file_.Read(buffer, static_cast<std::size_t>(count));
  if (!n) Fail(u"Cannot read file ");
  return static_cast<std::int32_t>(*n);
}

std::int32_t FileStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  if (!file_.Write(buffer, static_cast<std::size_t>(count))) Fail(u"Cannot write file ");
  return count;
}

void FileStream::CopyFrom(FileStream& source, std::uint64_t size) {
  // CopyInSystem is given the underlying file and not the range, so the range's end must be
  // checked before it runs: at position 40 of a 100-byte range, 60 bytes can be copied and 61
  // throw.
  if (source.limit_ && static_cast<std::uint64_t>(source.Size() - source.Position()) < size) {
    throw EndsEarly(source.FileName());
  }
  const std::optional<std::uint64_t> copied = source.file_.CopyInSystem(file_, size);
  if (!copied) Fail(u"Cannot write file ");
  // The system may copy only a part, or nothing. The rest goes through memory from where both
  // positions now stand, which relies on CopyInSystem having advanced them.
  if (*copied < size) {
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size - *copied, kBlock)));
    CopyThrough(source, size - *copied, buffer, [this](std::string_view block) {
      Write(block.data(), static_cast<std::int32_t>(block.size()));
    });
  }
}

std::int64_t FileStream::Size() {
  if (limit_) return static_cast<std::int64_t>(*limit_);
  const std::optional<std::uint64_t> size = file_.Size();
  return size ? static_cast<std::int64_t>(*size) : -1;
}

void FileStream::Seek(std::int64_t position) {
  // A negative position is refused before the addition: -10 on a base_ of 1000 would reach byte
  // 990, ahead of the range.
  if (position < 0 || !file_.Seek(base_ + static_cast<std::uint64_t>(position))) Fail(u"Cannot seek in file ");
}

std::int64_t FileStream::Position() {
  const std::optional<std::uint64_t> here = file_.Position();
  return here && *here >= base_ ? static_cast<std::int64_t>(*here - base_) : -1;
}

std::string ReadWholeFile(const String& fileName, std::uint64_t largest) {
  FileStream stream(fileName, OpenMode::Read);
  largest = std::min<std::uint64_t>(largest, INT32_MAX);
  // A size of -1, for unknown, becomes the largest unsigned value here and is refused before it
  // can size the string.
  if (static_cast<std::uint64_t>(stream.Size()) > largest) throw FileTooLarge(fileName, largest);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  const std::int32_t n = stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

std::string ReadFileStart(const String& fileName, std::size_t count) {
  FileStream stream(fileName, OpenMode::Read);
  std::string bytes(std::min<std::size_t>(count, INT32_MAX), '\0');
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))));
  return bytes;
}

void ReadBlocks(const String& fileName, FileRange range, std::size_t blockSize,
                const std::function<void(std::string_view block)>& take) {
  // An empty range returns before the file is opened, so even a missing file raises no error and
  // take is not called.
  if (range.Size == 0) return;
  FileStream in(fileName, range);
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(range.Size, blockSize)));
  CopyThrough(in, range.Size, buffer, take);
}

bool ReplaceThroughAside(const String& target, const std::function<bool()>& move) {
  const String aside = target + u".replaced";
  RemoveFileQuietly(aside);
  // Only an existing file steps aside. If this rename fails, move still runs, straight onto
  // target.
  const bool stepped = KindOf(target) == ItemKind::File && RenameOver(target, aside);
  const bool moved = move();
  if (stepped) {
    // ReplaceFile reads the system error after this returns, so the cleanup below must not replace
    // the one move left.
    const KeepSystemError keep;
    if (moved) {
      RemoveFileQuietly(aside);
    } else {
      RenameOver(aside, target);
    }
  }
  return moved;
}

void ReplaceFile(const String& source, const String& target) {
  if (!ReplaceThroughAside(target, [&] { return RenameOver(source, target); })) {
    // Taken before source is removed, since that call could change the system error. A failed
    // replacement does not leave source for a retry.
    const String why = SystemErrorText();
    RemoveFileQuietly(source);
    throw FileError(u"Cannot create file " + Quoted(target) + u". " + why);
  }
}

}  // namespace zi
