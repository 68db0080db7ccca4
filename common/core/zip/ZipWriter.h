// ZipWriter.h — writes entries one after another into a new archive, then its directory and end records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/core/zip/ArchiveOutput.h"
#include "common/core/zip/DosTime.h"
#include "common/core/zip/PreparedFile.h"
#include "common/core/zip/ZipEntry.h"
#include "common/core/zip/ZipReader.h"

namespace zi::zip {

class ZipWriter {
 public:
  // forceZip64 gives every entry and the end its ZIP64 records, whatever the sizes. A stored
  // file of at least storedAlignment bytes starts on a multiple of it (0 for none) in the output's
  // file, where a copy can share or copy whole blocks; on a half or a quarter of it where its
  // header cannot hold that much padding.
  ZipWriter(ArchiveOutput& out, bool forceZip64, std::uint64_t storedAlignment = 0);

  void AddFolder(const String& name, DosDateTime time);  // name ends in "/"
  // Deflated, or stored when deflating does not make it smaller (for a file of more than
  // 16 MiB: when most of its samples do not get smaller); streamed in blocks, a stored file
  // copied by the output.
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
  void PatchHeader(const ZipEntry& entry, const std::string& placeholder, std::size_t padding,
                   const String& sourceFile);
  bool WorthDeflating(FileStream& in, std::uint64_t size);
  void Deflate(FileStream& in, ZipEntry& entry);
  void Store(const String& sourceFile, ZipEntry& entry);

  ArchiveOutput& out_;
  bool forceZip64_;
  std::uint64_t storedAlignment_;
  std::uint64_t position_ = 0;
  std::vector<ZipEntry> entries_;
  std::vector<char> buffer_;
};

}  // namespace zi::zip
