// PreparedFile.h — a small file read and deflated into memory, ready to be written as an entry.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/Text.h"

namespace zi::zip {

struct PreparedFile {
  std::uint16_t method = 0;  // deflated, or stored when deflating did not make it smaller
  std::uint32_t crc = 0;
  std::uint64_t uncompressedSize = 0;
  std::string data;  // as it goes into the archive
};

// Throws FileError when the file cannot be read.
PreparedFile PrepareFile(const String& sourceFile);

}  // namespace zi::zip
