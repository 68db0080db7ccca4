// Rar5HeaderWriter.h — the blocks of a RAR 5 archive as bytes: main header, file and folder headers, end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rarwrite/archive/FileTime.h"

namespace zi::rarwrite {

struct FileHeaderFields {
  std::string name;  // UTF-8, '/' between folders
  bool folder = false;
  std::uint64_t unpackedSize = 0;
  std::uint64_t packedSize = 0;
  std::uint32_t attributes = 0;  // Windows attributes
  std::optional<FileTime> mtime;
  std::uint32_t crc32 = 0;       // of the unpacked data (files only)
  unsigned method = 0;           // 0 stored, 1 to 5 compressed
  unsigned dictionaryPower = 0;  // 128 KB << power
  bool solid = false;            // the data goes on from the entry before
};

std::string Rar5Vint(std::uint64_t value);
// The signature and the main header.
std::string Rar5ArchiveStart(bool solid);
// The header; the packed data follows it.
std::string Rar5FileHeader(const FileHeaderFields& fields);
std::string Rar5EndHeader();

}  // namespace zi::rarwrite
