// WinStartServices.cpp — GetVersionExW, special folders, ShellExecuteW, the named mutex and the bundle resource.
#include "install/win/WinStartServices.h"

#include <shellapi.h>
#include <shlobj.h>

#include "common/core/ZipExtract.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

String SpecialFolder(int csidl) {
  wchar_t path[256] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
  return FromW(path) + u"\\";
}

}  // namespace

WinStartServices::~WinStartServices() { CloseInstallerMutex(); }

int WinStartServices::WindowsMajorVersion() {
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
  return static_cast<int>(version.dwMajorVersion);
}

InstallerFolders WinStartServices::SpecialFolders() {
  return {SpecialFolder(CSIDL_WINDOWS), SpecialFolder(CSIDL_PROGRAM_FILES),
          SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY), ExeFolder()};
}

String WinStartServices::ModulePath() { return zi::ModulePath(); }

void WinStartServices::StartProgram(const String& program) {
  ShellExecuteW(nullptr, L"open", W(program), nullptr, nullptr, SW_SHOWNORMAL);
}

void WinStartServices::Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

bool WinStartServices::CreateInstallerMutex() {
  mutex_ = CreateMutexW(nullptr, TRUE, W(String(kInstallerMutexName)));
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

void WinStartServices::CloseInstallerMutex() {
  if (mutex_) CloseHandle(mutex_);
  mutex_ = nullptr;
}

bool WinStartServices::SaveResourceToFile(const String& resourceName, const String& file) {
  const HRSRC found = FindResourceW(nullptr, W(resourceName), MAKEINTRESOURCEW(10));
  const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(nullptr, found) : 0;
  const HANDLE out =
      CreateFileW(W(file), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool complete = data && WriteFile(out, data, size, &written, nullptr) && written == size;
  CloseHandle(out);
  return complete;
}

void WinStartServices::Unzip(const String& zipFile, const String& folder) { ExtractZip(zipFile, folder); }

}  // namespace zi
