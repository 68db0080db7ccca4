// ZipWriter.h — writes entries one after another into a new archive, then its directory and end records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/core/FileStream.h"
#include "common/core/zip/DosTime.h"
#include "common/core/zip/PreparedFile.h"
#include "common/core/zip/ZipEntry.h"
#include "common/core/zip/ZipReader.h"

namespace zi::zip {

class ZipWriter {
 public:
  // forceZip64 gives every entry and the end its ZIP64 records, whatever the sizes.
  ZipWriter(FileStream& out, bool forceZip64);

  void AddFolder(const String& name, DosDateTime time);  // name ends in "/"
  // Deflated, or stored when deflating does not make it smaller (for a file of more than
  // 16 MiB: when its first 64 KiB do not get smaller); streamed in blocks.
  void AddFile(const String& name, const String& sourceFile, DosDateTime time);
  // A file deflated beforehand.
  void AddPrepared(const String& name, const PreparedFile& file, DosDateTime time);
  // An entry of another archive, its stored data copied unchanged.
  void AddCopy(const ZipEntry& entry, ZipReader& source);

  // Writes the central directory and the end records; returns the archive's length,
  // which can be shorter than the file when the last entry was stored after all.
  std::uint64_t Finish(std::string_view comment);

 private:
  void Put(std::string_view bytes);
  void PutHeader(const ZipEntry& entry);
  void PatchHeader(const ZipEntry& entry, std::size_t headerLength, const String& sourceFile);
  bool WorthDeflating(FileStream& in, std::uint64_t size);
  void Deflate(FileStream& in, ZipEntry& entry);
  void Store(FileStream& in, ZipEntry& entry);

  FileStream& out_;
  bool forceZip64_;
  std::uint64_t position_ = 0;
  std::vector<ZipEntry> entries_;
  std::vector<char> buffer_;
};

}  // namespace zi::zip
