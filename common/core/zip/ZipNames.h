// ZipNames.h — entry names as stored: UTF-8 with the language-encoding flag, or IBM code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/Text.h"

namespace zi::zip {

struct StoredName {
  std::string bytes;
  bool utf8 = false;  // the name needs the language-encoding flag
};

// Plain ASCII names are stored as they are; any other name as UTF-8 with the flag.
StoredName StoreName(StringView name);

// The header's name: UTF-8 when the flag is set, else the UTF-8 of a matching
// Info-ZIP Unicode path field in extra, else code page 437.
String ReadName(std::string_view bytes, std::uint16_t flags, std::string_view extra);

}  // namespace zi::zip
