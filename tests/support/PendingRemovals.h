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
  constexpr wchar_t kKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
  constexpr wchar_t kValue[] = L"PendingFileRenameOperations";
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, L'\0');
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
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
