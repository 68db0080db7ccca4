// ZipDirectory.h — finding and decoding an archive's end records and central directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/FileStream.h"
#include "common/core/zip/ZipEntry.h"

namespace zi::zip {

struct CentralDirectory {
  std::vector<ZipEntry> entries;
  std::string comment;
  std::uint64_t offset = 0;  // where the directory starts: entry data lies before it
};

// Throws ZipError naming the file when the records are missing, truncated or inconsistent.
CentralDirectory ReadCentralDirectory(FileStream& file);

}  // namespace zi::zip
