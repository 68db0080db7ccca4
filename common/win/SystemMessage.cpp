// SystemMessage.cpp — FormatMessageW for a Win32 error code or HRESULT.
#include "common/win/SystemMessage.h"

#include <string>

#include "common/win/WinText.h"

namespace zi {

// Looks up the system's text for a code and strips its trailing line ends and spaces. Without a
// text it falls back to the number, such as System error 0x00000005 for 5, so the result is never
// empty.
String SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  String message = length ? FromW(text) : String{};
  // FormatMessageW allocated this buffer itself, so it is released here with LocalFree.
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' ')) {
    message.pop_back();
  }
  char hex[16];
  snprintf(hex, sizeof(hex), "0x%08lX", static_cast<unsigned long>(code));
  return message.empty() ? u"System error " + FromUtf8(hex) : message;
}

}  // namespace zi
