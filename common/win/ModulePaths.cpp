// ModulePaths.cpp — the module's own path and full paths through Win32.
#include "common/win/ModulePaths.h"

#include <windows.h>

#include "common/win/WinText.h"

namespace zi {

String ModulePath() {
  String path(32768, u'\0');
  path.resize(GetModuleFileNameW(nullptr, W(path), static_cast<DWORD>(path.size())));
  return path;
}

String ExeFolder() {
  const String path = ModulePath();
  return path.substr(0, path.rfind(u'\\') + 1);
}

String TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  return FromW(folder);
}

String FullPath(const String& path) {
  const DWORD size = GetFullPathNameW(W(path), 0, nullptr, nullptr);
  if (size == 0) return path;
  String full(size, u'\0');
  const DWORD length = GetFullPathNameW(W(path), size, W(full), nullptr);
  full.resize(length);
  return full;
}

}  // namespace zi
