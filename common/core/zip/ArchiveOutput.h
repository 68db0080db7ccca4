// ArchiveOutput.h — where an archive is written: a file of its own, or a resource of an image being written.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/core/FileStream.h"
#include "common/core/zip/ZlibCodec.h"

namespace zi::zip {

// Positions count from the archive's first byte. Throws FileError when a file fails.
class ArchiveOutput {
 public:
  virtual ~ArchiveOutput() = default;
  // Appends the bytes.
  virtual void Write(std::string_view bytes) = 0;
  // Appends the first size bytes of the file the cheapest way the system has; returns their CRC-32.
  virtual std::uint32_t CopyFile(const String& sourceFile, std::uint64_t size) = 0;
  // Replaces bytes written earlier at `at`, which were `was`, with `now` of the same length.
  virtual void Rewrite(std::uint64_t at, std::string_view was, std::string_view now) = 0;
  // Drops the bytes from `length` on: the next ones go there.
  virtual void CutTo(std::uint64_t length) = 0;
  // Where the archive's first byte lies in its file.
  virtual std::uint64_t Origin() const = 0;
};

// Appends a range of sourceFile at target's position: the system copies it while another
// thread reads it for observe, so the copy and the sum overlap.
void CopyObserved(FileStream& target, const String& sourceFile, FileRange range, const ByteSink& observe);

// An archive that starts at byte 0 of a file. After a cut, the file can be longer than the
// archive: the caller trims it to the length the writer returns.
class FileArchiveOutput : public ArchiveOutput {
 public:
  explicit FileArchiveOutput(FileStream& file) : file_(file) {}
  void Write(std::string_view bytes) override;
  std::uint32_t CopyFile(const String& sourceFile, std::uint64_t size) override;
  void Rewrite(std::uint64_t at, std::string_view was, std::string_view now) override;
  void CutTo(std::uint64_t length) override;
  std::uint64_t Origin() const override { return 0; }

 private:
  FileStream& file_;
};

}  // namespace zi::zip
