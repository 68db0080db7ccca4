// Text.h — the program-wide string type and its UTF conversions.
//
// Strings are UTF-16 in memory on every platform, as the Windows API wants them,
// so the portable core behaves the same natively and under Windows.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace zi {

using String = std::u16string;
using StringView = std::u16string_view;
using StringList = std::vector<String>;

// An ASCII letter in lower case; any other code unit as it is.
inline constexpr char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

inline constexpr bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline constexpr char32_t JoinSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The text between double quotes, as messages name files.
inline String Quoted(StringView text) {
  String quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back(u'"');
  quoted.append(text);
  quoted.push_back(u'"');
  return quoted;
}

// Appends a code point up to U+10FFFF, as a surrogate pair above U+FFFF.
void AppendUtf16(String& out, char32_t cp);

// Lossless for well-formed input; unpaired surrogates and malformed bytes become U+FFFD.
std::string ToUtf8(StringView text);
String FromUtf8(std::string_view bytes);

// A whole number of any integer type in plain decimal form, with a leading minus for negatives.
template <std::integral T>
String DecimalText(T value) {
  return FromUtf8(std::to_string(value));
}

// UTF-16 from raw bytes in either byte order (a byte-order mark is not expected).
String FromUtf16Bytes(std::string_view bytes, bool bigEndian);

}  // namespace zi
