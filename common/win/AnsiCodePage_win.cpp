// AnsiCodePage_win.cpp — the system's ANSI code page through the Win32 conversions.
#include <windows.h>

#include "common/core/AnsiCodePage.h"
#include "common/win/WinText.h"

namespace zi {

std::string ToAnsi(StringView text) {
  if (text.empty()) return {};
  const String copy(text);
  const int units = static_cast<int>(copy.size());
  // No best fit: a character outside the code page becomes "?", never a look-alike
  // that could be a path separator or a quote. UTF-8 code pages take no default character.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = utf8 ? nullptr : "?";
  const int size = WideCharToMultiByte(CP_ACP, flags, W(copy), units, nullptr, 0, defaultChar, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, W(copy), units, out.data(), size, defaultChar, nullptr);
  return out;
}

String FromAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int count = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
  String out(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, W(out), size);
  return out;
}

}  // namespace zi
