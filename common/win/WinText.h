// WinText.h — passing the program's UTF-16 strings to and from the wide Win32 API.
#pragma once

#include "common/core/Text.h"

namespace zi {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

inline const wchar_t* W(const String& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline wchar_t* W(String& s) { return reinterpret_cast<wchar_t*>(s.data()); }
inline String FromW(const wchar_t* s) { return s ? String(reinterpret_cast<const char16_t*>(s)) : String{}; }

}  // namespace zi
