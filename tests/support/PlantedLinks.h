// PlantedLinks.h — Unix symbolic links planted under Wine, which shows them as reparse points
// (its CreateSymbolicLinkW makes nothing): the links and junctions an attacker plants on Windows.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/WideText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WinTestSupport.h"

namespace zi::test {

// The Unix name Wine gives a Windows path; empty outside Wine.
inline std::string UnixName(const String& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = toUnix ? toUnix(W(path)) : nullptr;
  if (!name) return {};
  std::string unix(name);
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

// Plants folder\name -> target, an existing file or folder; true once Wine shows it. (Wine
// shows a link to nothing as nothing at all.)
inline bool PlantLink(const String& folder, const String& name, const String& target) {
  const std::string unixFolder = UnixName(folder), unixTarget = UnixName(target);
  if (unixFolder.empty() || unixTarget.empty()) return false;
  RunCaptured(u"C:\\windows\\system32\\start.exe",
              u"start.exe /wait /unix /bin/ln -s " + FromUtf8(unixTarget) + u" " + FromUtf8(unixFolder) + u"/" + name);
  for (int tries = 0; tries < 100; ++tries) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(W(folder + name), &found);
    if (search != INVALID_HANDLE_VALUE) {
      FindClose(search);
      return true;
    }
    Sleep(100);
  }
  return false;
}

}  // namespace zi::test
