// WinTestSupport.h — helpers for the Windows tests: temporary folders, host paths, windows of a process.
#pragma once

#include <windows.h>

#include <algorithm>

#include <chrono>
#include <thread>
#include <vector>

#include "common/core/FileStream.h"
#include "common/core/Text.h"
#include "common/core/TextCompare.h"
#include "common/win/WinText.h"

namespace zi::test {

// A Linux path as Wine's Z: drive shows it; a Windows path as it is.
inline String HostPathToWindows(const char* hostPath) {
  String path = FromUtf8(hostPath);
  if (path.starts_with(u"/")) path = u"Z:" + path;
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

inline bool Exists(const String& path) { return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES; }

inline void WriteBytes(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// A fresh folder under the temporary folder, ending in a backslash, removed afterwards.
class WinTempFolder {
 public:
  WinTempFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    path_ = FromW(base) + u"zi-" + DecimalText(GetCurrentProcessId()) + u"-" + DecimalText(GetTickCount64()) + u"-" +
            DecimalText(counter_++) + u"\\";
    CreateDirectoryW(W(path_), nullptr);
  }
  ~WinTempFolder() { RemoveTree(path_.substr(0, path_.size() - 1)); }
  WinTempFolder(const WinTempFolder&) = delete;
  WinTempFolder& operator=(const WinTempFolder&) = delete;

  const String& Path() const { return path_; }

 private:
  static void RemoveTree(const String& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(W(folder + u"\\*"), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const String name = FromW(found.cFileName);
        if (name == u"." || name == u"..") continue;
        const String child = folder + u"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(child);
        } else {
          SetFileAttributesW(W(child), FILE_ATTRIBUTE_NORMAL);  // extracted files may be read-only
          DeleteFileW(W(child));
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(W(folder));
  }
  inline static int counter_ = 0;
  String path_;
};

// The folders in folder (ending in a backslash) whose names start with prefix, as full paths.
inline StringList FoldersStartingWith(const String& folder, const String& prefix) {
  StringList found;
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(W(folder + prefix + u"*"), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) found.push_back(folder + FromW(data.cFileName));
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

// Every file and folder below folder (no trailing backslash), as paths relative to it, sorted; with
// depth 1, only those in it.
inline StringList ListBelow(const String& folder, int depth = 0) {
  StringList found;
  StringList pending{String{}};
  while (!pending.empty()) {
    const String relative = pending.back();
    pending.pop_back();
    WIN32_FIND_DATAW data{};
    const HANDLE search = FindFirstFileW(W(folder + u"\\" + relative + (relative.empty() ? u"*" : u"\\*")), &data);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const String name = FromW(data.cFileName);
      if (name == u"." || name == u"..") continue;
      const String path = relative.empty() ? name : relative + u"\\" + name;
      found.push_back(path);
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && depth != 1) pending.push_back(path);
    } while (FindNextFileW(search, &data));
    FindClose(search);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The names of a registry key's subkeys, sorted; none when it cannot be opened.
inline StringList SubkeyNames(HKEY root, const String& path) {
  StringList names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, W(path), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(FromW(name));
  }
  RegCloseKey(key);
  std::sort(names.begin(), names.end());
  return names;
}

// ListBelow with each file's size and last write time, but for the folders in skipped: a file written
// over shows as a changed line.
inline StringList ListBelowWithFacts(const String& folder, const StringList& skipped = {}) {
  StringList lines;
  for (const String& top : ListBelow(folder, 1)) {
    if (std::any_of(skipped.begin(), skipped.end(), [&](const String& s) { return SameNameNoCase(s, top); })) continue;
    StringList paths{top};
    for (const String& below : ListBelow(folder + u"\\" + top)) paths.push_back(top + u"\\" + below);
    for (const String& path : paths) {
      WIN32_FILE_ATTRIBUTE_DATA facts{};
      GetFileAttributesExW(W(folder + u"\\" + path), GetFileExInfoStandard, &facts);
      if (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        lines.push_back(path);
        continue;
      }
      const auto number = [](DWORD high, DWORD low) {
        return DecimalText((static_cast<std::uint64_t>(high) << 32) | low);
      };
      lines.push_back(path + u" " + number(facts.nFileSizeHigh, facts.nFileSizeLow) + u" " +
                      number(facts.ftLastWriteTime.dwHighDateTime, facts.ftLastWriteTime.dwLowDateTime));
    }
  }
  return lines;
}

// The lines only one of two listings holds, each marked "-" (before only) or "+" (after only).
inline StringList Changes(StringList before, StringList after) {
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  StringList changes;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changes));
  for (String& line : changes) line = u"- " + line;
  const size_t removed = changes.size();
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(changes));
  for (size_t i = removed; i < changes.size(); ++i) changes[i] = u"+ " + changes[i];
  return changes;
}

inline bool IsFolder(const String& path) {
  const DWORD a = GetFileAttributesW(W(path));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Polls until predicate returns a window or the timeout passes.
template <class Predicate>
HWND WaitForWindow(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const HWND found = predicate()) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// Visible top-level windows of a process (or of a thread, when threadId is not 0).
inline std::vector<HWND> TopLevelWindows(DWORD processId, DWORD threadId = 0) {
  struct Query {
    DWORD processId, threadId;
    std::vector<HWND> found;
  } query{processId, threadId, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* q = reinterpret_cast<Query*>(data);
        DWORD pid = 0;
        const DWORD tid = GetWindowThreadProcessId(window, &pid);
        if (pid == q->processId && (q->threadId == 0 || tid == q->threadId) && IsWindowVisible(window)) {
          q->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&query));
  return query.found;
}

inline String WindowText(HWND window) {
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return FromW(text.data());
}

inline String ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return FromW(name);
}

}  // namespace zi::test
