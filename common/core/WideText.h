// WideText.h — the program's strings as the platform's wchar_t strings, and back.
//
// On Windows wchar_t text is UTF-16 like String; elsewhere it is UTF-32.
#pragma once

#include <cstddef>
#include <string>

#include "common/core/Text.h"

namespace zi {

std::wstring ToWide(StringView text);
String FromWide(std::wstring_view text);

// Copies text into a caller's buffer of capacity characters, cut to fit and
// always terminated; nothing when the buffer is null or empty.
void CopyToWideBuffer(StringView text, wchar_t* buffer, std::size_t capacity);

}  // namespace zi
