// PendingRemovals.h — the files and folders Windows will delete at its next restart, as
// MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT records them in the registry.
#pragma once

#include <windows.h>

#include <vector>

#include "common/core/Text.h"
#include "common/win/WinText.h"

namespace zi::test {

// Each path whose pending operation is a deletion (an empty target), without its "\??\" prefix.
inline StringList PendingRestartRemovals() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  DWORD bytes = 0;
  RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr, nullptr, &bytes);
  std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, L'\0');
  const LONG status = RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(data.data()), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return {};
  StringList strings;
  for (const wchar_t* at = data.data(); at < data.data() + bytes / sizeof(wchar_t); at += wcslen(at) + 1) {
    strings.push_back(FromW(at));
  }
  StringList removals;
  for (size_t i = 0; i + 1 < strings.size(); i += 2) {
    if (!strings[i + 1].empty() || strings[i].empty()) continue;
    const String& path = strings[i];
    removals.push_back(path.starts_with(u"\\??\\") ? path.substr(4) : path);
  }
  return removals;
}

}  // namespace zi::test
