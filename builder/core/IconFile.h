// IconFile.h — the first image of an .ico file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/core/FileStream.h"

namespace zi {

// The bytes an icon file starts with that HoldsAnIcon needs.
inline constexpr size_t kIconFileStart = 22;
// Whether a file of fileSize bytes that starts with start is an icon file whose first image lies
// inside it.
bool HoldsAnIcon(const std::string& start, std::uint64_t fileSize);
// The bytes of the first directory entry's image; none when the file is not
// an icon file or the entry points outside it.
std::optional<std::string> FirstIconImage(const std::string& iconFile);
// The same, reading only the directory and that image from the file, however large it is.
// Throws FileError when the file cannot be read.
std::optional<std::string> ReadFirstIconImage(FileStream& iconFile);

}  // namespace zi
