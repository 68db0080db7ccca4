// FileStream.cpp — the file stream over the system's file calls; failures become FileError.
#include "common/core/FileStream.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include "common/core/FileError.h"

namespace zi {
namespace {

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
  constexpr std::int32_t kBlock = 1 << 20;
  const auto endsEarly = [&source] { return FileError(u"The file " + Quoted(source.FileName()) + u" ends early."); };
  if (source.limit_ && static_cast<std::uint64_t>(source.Size() - source.Position()) < size) throw endsEarly();
  const std::optional<std::uint64_t> copied = source.file_.CopyInSystem(file_, size);
  if (!copied) Fail(u"Cannot write file ");
  std::vector<char> buffer;
  for (std::uint64_t left = size - *copied; left > 0;) {
    buffer.resize(kBlock);
    const std::int32_t n = source.Read(buffer.data(), static_cast<std::int32_t>(std::min<std::uint64_t>(left, kBlock)));
    if (n <= 0) throw endsEarly();
    Write(buffer.data(), n);
    left -= static_cast<std::uint64_t>(n);
  }
}

std::int64_t FileStream::Size() {
  if (limit_) return static_cast<std::int64_t>(*limit_);
  const std::optional<std::uint64_t> size = file_.Size();
  return size ? static_cast<std::int64_t>(*size) : -1;
}

void FileStream::Seek(std::int64_t position) {
  if (position < 0 || !file_.Seek(base_ + static_cast<std::uint64_t>(position))) Fail(u"Cannot seek in file ");
}

std::int64_t FileStream::Position() {
  const std::optional<std::uint64_t> here = file_.Position();
  return here && *here >= base_ ? static_cast<std::int64_t>(*here - base_) : -1;
}

std::string ReadWholeFile(const String& fileName, std::uint64_t largest) {
  FileStream stream(fileName, OpenMode::Read);
  largest = std::min<std::uint64_t>(largest, INT32_MAX);
  if (static_cast<std::uint64_t>(stream.Size()) > largest) throw FileTooLarge(fileName, largest);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  const std::int32_t n = stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

bool ReplaceThroughAside(const String& target, const std::function<bool()>& move) {
  const String aside = target + u".replaced";
  RemoveFileQuietly(aside);
  const bool stepped = KindOf(target) == ItemKind::File && RenameOver(target, aside);
  const bool moved = move();
  if (stepped) {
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
    const String why = SystemErrorText();
    RemoveFileQuietly(source);
    throw FileError(u"Cannot create file " + Quoted(target) + u". " + why);
  }
}

}  // namespace zi
