// WideText.cpp — UTF-16 to the platform's wide characters: unchanged, or joined into code points.
#include "common/core/WideText.h"

#include <algorithm>

namespace zi {
namespace {

constexpr bool kWideIsUtf16 = sizeof(wchar_t) == sizeof(char16_t);

}  // namespace

std::wstring ToWide(StringView text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (!kWideIsUtf16 && IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      u = JoinSurrogates(u, text[i + 1]);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(u));
  }
  return out;
}

String FromWide(std::wstring_view text) {
  String out;
  out.reserve(text.size());
  for (const wchar_t w : text) {
    const auto u = static_cast<char32_t>(w);
    AppendUtf16(out, u <= 0x10FFFF ? u : char32_t{0xFFFD});
  }
  return out;
}

void CopyToWideBuffer(StringView text, wchar_t* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return;
  const std::wstring wide = ToWide(text);
  const std::size_t n = std::min(wide.size(), capacity - 1);
  std::copy_n(wide.begin(), n, buffer);
  buffer[n] = L'\0';
}

}  // namespace zi
