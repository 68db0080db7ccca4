// InputFile.h — a byte source over a file on disk.
#pragma once

#include <memory>

#include "common/core/Text.h"
#include "unrar/base/ByteSource.h"

namespace zi::unrar {

// Null when the file cannot be opened for reading.
std::unique_ptr<ByteSource> OpenInputFile(const String& path);

}  // namespace zi::unrar
