// FileStream.h — a byte stream over one open file, the base of the encoded stream.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/SystemFile.h"
#include "common/core/Text.h"

namespace zi {

// A run of bytes inside a file: a resource inside an executable, say.
struct FileRange {
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
};

class FileStream {
 public:
  // Throws FileError when the file cannot be opened or created.
  FileStream(const String& fileName, OpenMode mode);
  // The range of a file, read as if it were the whole file: positions and the size are the
  // range's own, and reading stops at its end.
  FileStream(const String& fileName, FileRange range);
  virtual ~FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Bytes actually transferred; fewer than count at the end of the file.
  virtual std::int32_t Read(void* buffer, std::int32_t count);
  virtual std::int32_t Write(const void* buffer, std::int32_t count);

  // Appends size bytes of source, from its position, at this stream's position, the cheapest
  // way the system has; throws FileError when source ends early or either file fails.
  void CopyFrom(FileStream& source, std::uint64_t size);

  std::int64_t Size();
  // Moves the position for the next Read or Write; throws FileError when the file cannot seek.
  void Seek(std::int64_t position);
  std::int64_t Position();
  const String& FileName() const { return fileName_; }

 private:
  [[noreturn]] void Fail(const char16_t* what) const;

  String fileName_;
  SystemFile file_;
  std::uint64_t base_ = 0;                // where the stream's byte 0 lies in the file
  std::optional<std::uint64_t> limit_;    // the range's size; none for the whole file
};

// Runs move, which puts a new file at target's name, with an existing target file stepped aside
// as "<target>.replaced" first: under Wine on ext4 a file renamed over another is written out to
// disk before the rename returns (see OpenMode::CreateNew). The old file comes back when move
// fails and is removed when it succeeds. Returns move's result.
bool ReplaceThroughAside(const String& target, const std::function<bool()>& move);
// Moves source over target, replacing it; throws FileError on failure.
void ReplaceFile(const String& source, const String& target);

// Reads a whole file of at most `largest` bytes; throws FileError when it cannot be opened or
// read, or is larger.
std::string ReadWholeFile(const String& fileName, std::uint64_t largest = INT32_MAX);
// The first count bytes of the file, fewer when it is shorter; throws FileError when it cannot be read.
std::string ReadFileStart(const String& fileName, std::size_t count);

// Reads a range of a file in blocks of at most blockSize bytes, handing each to take in order;
// throws FileError when the file cannot be read or ends early.
void ReadBlocks(const String& fileName, FileRange range, std::size_t blockSize,
                const std::function<void(std::string_view block)>& take);

}  // namespace zi
