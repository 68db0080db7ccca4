// IconFile.h — the first image of an .ico file.
#pragma once

#include <optional>
#include <string>

#include "common/core/FileStream.h"

namespace zi {

// The bytes of the first directory entry's image; none when the file is not
// an icon file or the entry points outside it.
std::optional<std::string> FirstIconImage(const std::string& iconFile);
// The same, reading only the directory and that image from the file, however large it is.
// Throws FileError when the file cannot be read.
std::optional<std::string> ReadFirstIconImage(FileStream& iconFile);

}  // namespace zi
