// EntryNames.h — decoding stored entry names into the library's form: UTF-16, '/' between levels.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/core/Text.h"

namespace zi::unrar {

// RAR 5.0: UTF-8.
String DecodeRar5Name(std::string_view stored);

// RAR 1.5 to 4.x. With the Unicode flag the name is either UTF-8 or an 8-bit name,
// a zero byte and its encoded Unicode form; without it, an 8-bit name in the
// archiving system's code page (UTF-8 on Unix hosts when it is valid UTF-8).
String DecodeRar4Name(std::string_view stored, bool unicodeFlag, std::uint32_t hostOs);

// The Unicode form that follows the zero byte: a high byte, then flag bytes whose
// 2-bit codes take units from the data or copy runs of the 8-bit name.
String DecodeEncodedUnicodeName(std::string_view ansiName, std::string_view encoded);

}  // namespace zi::unrar
