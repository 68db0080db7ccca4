// Text.h — the program-wide string type and its UTF conversions.
//
// Strings are UTF-16 in memory on every platform, as the Windows API wants them,
// so the portable core behaves the same natively and under Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zi {

using String = std::u16string;
using StringView = std::u16string_view;
using StringList = std::vector<String>;

// Lossless for well-formed input; unpaired surrogates and malformed bytes become U+FFFD.
std::string ToUtf8(StringView text);
String FromUtf8(std::string_view bytes);

// UTF-16 from raw bytes in either byte order (a byte-order mark is not expected).
String FromUtf16Bytes(std::string_view bytes, bool bigEndian);

}  // namespace zi
