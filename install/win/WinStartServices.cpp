// WinStartServices.cpp — GetVersionExW, special folders, the relocated copy's process, the named mutex and the
// bundle resource.
#include "install/win/WinStartServices.h"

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

std::optional<int> WinStartServices::RunAndWait(const String& program, const String& arguments) {
  String line = u"\"" + program + u"\"" + (arguments.empty() ? u"" : u" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(W(program), W(line), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return std::nullopt;
  }
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  DWORD exit = 0;
  WaitForSingleObject(process.get(), INFINITE);
  if (!GetExitCodeProcess(process.get(), &exit)) return std::nullopt;
  return static_cast<int>(exit);
}

void WinStartServices::Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

bool WinStartServices::CreateInstallerMutex() {
  mutex_.reset(CreateMutexW(nullptr, TRUE, W(String(kInstallerMutexName))));
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

void WinStartServices::CloseInstallerMutex() { mutex_.reset(); }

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
