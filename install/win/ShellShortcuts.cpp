// ShellShortcuts.cpp — IShellLinkW / IPersistFile for writing and reading shortcuts.
#include "install/win/ShellShortcuts.h"

#include <windows.h>
#include <shlobj.h>

#include "common/win/ComPtr.h"
#include "common/win/KnownFolder.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/ShortcutRules.h"

namespace zi {
namespace {

// A shell link object with its file interface; a failure to make one ends the run.
struct ShellLink {
  ComPtr<IShellLinkW> Link;
  ComPtr<IPersistFile> File;

  // COM must already be initialised on the calling thread, or CoCreateInstance fails and the
  // constructor throws. Once it returns, both interfaces are set, so the methods use them
  // unchecked.
  ShellLink() {
    const HRESULT made = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                          IID_IShellLinkW, Link.Out());
    if (FAILED(made)) throw SystemError(u"A shortcut cannot be made: " + SystemMessage(static_cast<DWORD>(made)));
    File = Link.As<IPersistFile>(IID_IPersistFile);
    if (!File) throw SystemError(u"A shortcut cannot be saved: the shell link object has no file interface.");
  }

  void Save(const String& target, const String& linkFile) {
    // The setters change only the object in memory; the link file is written by the Save call,
    // which therefore comes last.
    Check(Link->SetPath(W(target)), linkFile);
    Check(Link->SetWorkingDirectory(W(WorkingFolderOf(target))), linkFile);
    Check(File->Save(W(linkFile), FALSE), linkFile);
  }

 private:
  static void Check(HRESULT result, const String& linkFile) {
    if (FAILED(result)) {
      throw SystemError(u"The shortcut " + Quoted(linkFile) + u" cannot be written: " +
                        SystemMessage(static_cast<DWORD>(result)));
    }
  }
};

bool IsExistingFile(const String& path) {
  const DWORD attributes = GetFileAttributesW(W(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder that is missing or cannot be searched counts as not empty, so the caller does not try
// to remove it. The search stops at the first entry other than the two dot entries.
bool IsEmptyFolder(const String& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(W(folder + u"\\*"), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const String name = FromW(found.cFileName);
    if (name != u"." && name != u"..") empty = false;
  } while (empty && FindNextFileW(search, &found));
  FindClose(search);
  return empty;
}

// Deletes a shortcut only while it points where this installation made it point.
bool RemoveOwnLink(const String& linkFile, const String& target) {
  // A link that cannot be read gives no target and is left alone. The result is true only when the
  // file was really deleted.
  const std::optional<String> current = ShellLinkTarget(linkFile);
  return current && SamePath(*current, target) && DeleteFileW(W(linkFile));
}

}  // namespace

String CommonProgramsFolder() { return KnownFolderPath(FOLDERID_CommonPrograms); }

// Throws SystemError when no shell link object can be made; only a file that fails to load or to
// give its path yields none.
std::optional<String> ShellLinkTarget(const String& linkFile) {
  ShellLink shortcut;
  if (FAILED(shortcut.File->Load(W(linkFile), STGM_READ))) return std::nullopt;
  // GetPath can succeed without a path to return, and the zeroed buffer then reads as an empty
  // string.
  wchar_t target[MAX_PATH + 1] = {};
  // SLGP_RAWPATH returns the path as stored, with environment variables unexpanded.
  if (FAILED(shortcut.Link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return std::nullopt;
  return FromW(target);
}

void ShellShortcuts::CreateDesktopIcon(const String& target, const String& title) {
  ShellLink().Save(target, desktop_ + title + u".lnk");
}

bool ShellShortcuts::RemoveDesktopIcon(const String& target, const String& title) {
  return RemoveOwnLink(desktop_ + title + u".lnk", target);
}

void ShellShortcuts::CreateProgramGroup(const String& groupName) {
  if (programs_.empty()) throw SystemError(u"The Start menu's Programs folder cannot be found.");
  const String folder = programs_ + u"\\" + groupName;
  // The outcome is judged by the last error alone, and a successful CreateDirectoryW need not
  // reset it; without this line an older error could be taken for a failure.
  SetLastError(0);
  CreateDirectoryW(W(folder), nullptr);
  const DWORD error = GetLastError();
  // A group folder that is already there is fine, which lets CreateGroupShortcut come through here
  // for each shortcut.
  if (error != 0 && error != ERROR_ALREADY_EXISTS) {
    throw SystemError(u"The program group " + Quoted(folder) + u" cannot be created: " + SystemMessage(error));
  }
}

void ShellShortcuts::CreateGroupShortcut(const String& groupName, const String& target, const String& title) {
  // Made before the folder, so that a failure to get the shell link object leaves no empty group
  // behind.
  ShellLink shortcut;
  CreateProgramGroup(groupName);
  // A target that is not an existing file gets no shortcut and raises no error, but the group
  // folder stays.
  if (!IsExistingFile(target)) return;
  shortcut.Save(target, programs_ + u"\\" + groupName + u"\\" + title + u".lnk");
}

bool ShellShortcuts::RemoveGroupShortcut(const String& groupName, const String& target, const String& title) {
  if (programs_.empty()) return false;
  const String folder = programs_ + u"\\" + groupName;
  const bool removed = RemoveOwnLink(folder + u"\\" + title + u".lnk", target);
  // Checked after the link is deleted, since the link itself would keep the folder from being
  // empty. The folder goes even when no link was removed, for instance when it was already empty.
  if (IsEmptyFolder(folder)) RemoveDirectoryW(W(folder));
  return removed;
}

}  // namespace zi
