// ZipReader.h — an open archive: its entries, and each entry's data streamed out and checked.
#pragma once

#include <string>
#include <vector>

#include "common/core/FileStream.h"
#include "common/core/zip/ZipDirectory.h"
#include "common/core/zip/ZipError.h"
#include "common/core/zip/ZlibCodec.h"

namespace zi::zip {

class ZipReader {
 public:
  // Throws FileError when the file cannot be opened, ZipError when it is no readable archive.
  explicit ZipReader(const String& zipFile);
  // An archive that is a range of a larger file; its offsets count from the range's start.
  ZipReader(const String& file, FileRange range);

  const std::vector<ZipEntry>& Entries() const { return directory_.entries; }
  const std::string& Comment() const { return directory_.comment; }

  // The entry's data, decompressed, in blocks; throws ZipError when its size or CRC-32
  // does not match the directory, its method is not supported or it is encrypted.
  void ReadData(const ZipEntry& entry, const ByteSink& sink);
  // The entry's data exactly as stored, for copying it into another archive.
  void ReadStoredData(const ZipEntry& entry, const ByteSink& sink);

 private:
  std::uint64_t DataOffset(const ZipEntry& entry);
  void ReadRange(std::uint64_t offset, std::uint64_t count, const ByteSink& sink);
  ZipError EntryError(const ZipEntry& entry, StringView problem) const;

  FileStream file_;
  CentralDirectory directory_;
  std::vector<char> buffer_;
};

}  // namespace zi::zip
