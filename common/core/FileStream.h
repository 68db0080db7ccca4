// FileStream.h — a byte stream over one open file, the base of the encoded stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "Text.h"

namespace zi {

// Open modes, with the values callers already store and pass around.
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmCreate = 0xFF00;  // create, or empty an existing file
// Create a file that does not exist yet. A new file is never emptied, and ext4 writes an
// emptied file out to disk when it is closed (under Wine, every file created over a name),
// which for the compile's 200 MB working files costs more than writing them.
inline constexpr std::uint16_t fmCreateNew = 0xFF01;

class TFileStream {
 public:
  // Throws FileError when the file cannot be opened or created.
  TFileStream(const String& fileName, std::uint16_t mode);
  virtual ~TFileStream() = default;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  // Bytes actually transferred; fewer than count at the end of the file.
  virtual std::int32_t Read(void* buffer, std::int32_t count);
  virtual std::int32_t Write(const void* buffer, std::int32_t count);

  std::int64_t Size();
  // Moves the position for the next Read or Write; throws FileError when the file cannot seek.
  void Seek(std::int64_t position);
  std::int64_t Position();
  const String& FileName() const { return fileName_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  String fileName_;
  std::unique_ptr<std::FILE, Closer> file_;
};

// Runs move, which puts a new file at target's name, with an existing target file stepped aside
// as "<target>.replaced" first: under Wine on ext4 a file renamed over another is written out to
// disk before the rename returns (see fmCreateNew). The old file comes back when move fails and
// is removed when it succeeds. Returns move's result.
bool ReplaceThroughAside(const String& target, const std::function<bool()>& move);
// Moves source over target, replacing it; throws FileError on failure.
void ReplaceFile(const String& source, const String& target);
void RemoveFileQuietly(const String& fileName);

// Reads a whole file; throws FileError when it cannot be opened or read.
std::string ReadWholeFile(const String& fileName);

}  // namespace zi
