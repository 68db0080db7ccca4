// IconFile.h — the first image of an .ico file.
#pragma once

#include <optional>
#include <string>

namespace zi {

// The bytes of the first directory entry's image; none when the file is not
// an icon file or the entry points outside it.
std::optional<std::string> FirstIconImage(const std::string& iconFile);

}  // namespace zi
