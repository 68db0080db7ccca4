// TextLines.h — the line-based text form shared by the project file and the install script.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Each value followed by CR LF, in the ANSI code page. A stray CR or LF inside a
// value becomes a blank so that it can never shift the positional layout.
std::string JoinAnsiLines(const StringList& lines);

// Splits at CR, LF or CR LF; a final line end starts no further line.
StringList SplitLines(StringView text);

// Decodes file bytes as ANSI, or as UTF-8 / UTF-16 when they begin with that byte-order mark.
String DecodeTextWithBom(std::string_view bytes);

}  // namespace zi
