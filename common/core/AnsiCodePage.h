// AnsiCodePage.h — conversion between the in-memory strings and 8-bit ANSI text.
//
// On Windows this is the system's ANSI code page; natively it is Windows-1252.
// A character the code page cannot hold becomes "?", never a line break, so a
// value always stays one line of a line-based file.
#pragma once

#include "common/core/Text.h"

namespace zi {

std::string ToAnsi(StringView text);
String FromAnsi(std::string_view bytes);

}  // namespace zi
