// RestartRemovals.cpp — the session manager's list of pending operations: pairs of a source
// and a target, an empty target for a deletion.
#include "common/win/RestartRemovals.h"

#include <windows.h>

#include <functional>
#include <vector>

#include "common/core/TextCompare.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

// Reads the whole list from the registry, drops the pairs a predicate picks and writes the rest
// back in their old order. Both public functions go through CancelPending and differ only in the
// predicate: one takes deletions at or below a folder, the other takes moves of one exact source.
constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPending[] = L"PendingFileRenameOperations";
constexpr char16_t kNtPrefix[] = u"\\??\\";

// A missing value or a failed read gives an empty list, so CancelPending finds nothing to cancel
// and leaves the registry alone.
std::vector<String> ReadPending() {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  // The two extra zeroed characters stop wcslen inside the buffer even when the stored data lacks
  // its terminators.
  std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, L'\0');
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::vector<String> strings;
  const wchar_t* end = data.data() + bytes / sizeof(wchar_t);
  // An empty string must not end the loop, since it is the target of a deletion. One deletion of
  // a, stored as a and three terminators, reads as a and two empty strings.
  for (const wchar_t* at = data.data(); at < end; at += wcslen(at) + 1) strings.push_back(FromW(at));
  // The value ends with two terminators, which read as one last empty string.
  if (strings.size() % 2 == 1 && strings.back().empty()) strings.pop_back();
  return strings;
}

bool WritePending(const std::vector<String>& strings) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
  LONG status = ERROR_SUCCESS;
  if (strings.empty()) {
    status = RegDeleteValueW(key, kPending);
  } else {
    std::u16string data;
    for (const String& s : strings) data += s + u'\0';
    data += u'\0';
    status = RegSetValueExW(key, kPending, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size() * sizeof(char16_t)));
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

String WithoutPrefix(const String& source) { return source.starts_with(kNtPrefix) ? source.substr(4) : source; }

// The backslash test keeps out siblings: for folder C:\App, C:\App\x matches, but C:\Apple does
// not, as its character at index 6 is l.
bool IsAtOrBelow(const String& path, const String& folder) {
  return SameNameNoCase(path, folder) || (path.size() > folder.size() && path[folder.size()] == u'\\' &&
                                          SameNameNoCase(path.substr(0, folder.size()), folder));
}

// Takes out the pending operations (source, target) that cancels picks; the sources taken out.
StringList CancelPending(const std::function<bool(const String& source, const String& target)>& cancels) {
  const std::vector<String> pending = ReadPending();
  std::vector<String> kept;
  StringList cancelled;
  for (size_t i = 0; i + 1 < pending.size(); i += 2) {
    if (cancels(WithoutPrefix(pending[i]), pending[i + 1])) {
      cancelled.push_back(WithoutPrefix(pending[i]));
      continue;
    }
    // Kept pairs go back with their prefix, exactly as they were read.
    kept.push_back(pending[i]);
    kept.push_back(pending[i + 1]);
  }
  // A failed write gives an empty list too, so no caller takes a still pending operation for
  // cancelled.
  if (cancelled.empty() || !WritePending(kept)) return {};
  return cancelled;
}

}  // namespace

StringList CancelRestartRemovals(const String& folder) {
  return CancelPending(
      [&](const String& source, const String& target) { return target.empty() && IsAtOrBelow(source, folder); });
}

bool CancelRestartReplacement(const String& from) {
  return !CancelPending([&](const String& source, const String& target) {
            return !target.empty() && SameNameNoCase(source, from);
          }).empty();
}

}  // namespace zi
