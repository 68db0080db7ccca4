// WinStartServices.cpp — GetVersionExW, special folders, the relocated copy's process, the named mutex and the
// bundle read in place from the executable's file.
#include "install/win/WinStartServices.h"

#include <shellapi.h>
#include <shlobj.h>

#include "common/core/FileError.h"
#include "common/core/ZipExtract.h"
#include "common/core/project/BundleLayout.h"
#include "common/win/KnownFolder.h"
#include "common/win/ModulePaths.h"
#include "common/win/WinText.h"
#include "install/win/FileSignature.h"

namespace zi {
namespace {

// Where the executable's own RT_RCDATA resource lies in its file, found through the mapped
// image's section table; the resource's bytes themselves are never touched.
std::optional<FileRange> ResourceInImageFile(const wchar_t* name) {
  const HMODULE self = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(self, name, MAKEINTRESOURCEW(kBundleResourceType));
  const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
  const auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  if (!data) return std::nullopt;
  const DWORD size = SizeofResource(self, found);
  const auto* base = reinterpret_cast<const BYTE*>(self);
  // LockResource gives a pointer into the mapped image, so its distance from the module's base is
  // the resource's relative virtual address.
  const auto rva = static_cast<DWORD>(data - base);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    const DWORD start = section->VirtualAddress;
    // Testing rva against start first keeps the unsigned subtractions from wrapping, and the last
    // test keeps the whole resource inside the section's bytes on disk. With VirtualAddress
    // 0x5000, SizeOfRawData 0x2000 and PointerToRawData 0x3000, an rva of 0x5400 and a size of
    // 0x1000 lie 0x400 into the section, fit in the remaining 0x1C00, and give file offset 0x3400.
    if (rva >= start && rva - start <= section->SizeOfRawData && size <= section->SizeOfRawData - (rva - start)) {
      return FileRange{section->PointerToRawData + static_cast<std::uint64_t>(rva - start), size};
    }
  }
  return std::nullopt;
}

// The bytes of the executable's own RT_RCDATA resource, as the loader mapped them.
std::optional<std::string> ResourceBytes(const wchar_t* name) {
  const HMODULE self = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(self, name, MAKEINTRESOURCEW(kBundleResourceType));
  const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
  const auto* data = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
  if (!data) return std::nullopt;
  return std::string(data, SizeofResource(self, found));
}

// Turns a missing resource into a FileError, so UnpackBundle and BundledFile stop before any
// archive is read.
FileRange Bundle(const String& resourceName) {
  const std::optional<FileRange> bundle = ResourceInImageFile(W(resourceName));
  if (!bundle) throw FileError(u"The installer holds no " + resourceName + u" resource.");
  return *bundle;
}

// Blocks without a time limit and handles no window messages meanwhile. Exit codes are unsigned in
// Windows and become signed here: 0xFFFFFFFF comes back as -1.
std::optional<int> ExitCodeOnceEnded(HANDLE process) {
  DWORD exit = 0;
  WaitForSingleObject(process, INFINITE);
  if (!GetExitCodeProcess(process, &exit)) return std::nullopt;
  return static_cast<int>(exit);
}

String SpecialFolder(REFKNOWNFOLDERID folder) { return KnownFolderPath(folder) + u"\\"; }

// Where per-user programs go; a system that does not name the folder (Wine) gets its usual place.
String UserProgramsFolder(const String& localAppData) {
  // Asked for directly and not through SpecialFolder, whose added backslash would hide an empty
  // answer.
  const String named = KnownFolderPath(FOLDERID_UserProgramFiles);
  return named.empty() ? localAppData + u"Programs\\" : named + u"\\";
}

}  // namespace

int WinStartServices::WindowsMajorVersion() {
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  // Windows answers according to the compatibility the program's manifest declares, so a newer
  // system can report an older version. If the call fails, the zeroed structure gives 0.
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
  return static_cast<int>(version.dwMajorVersion);
}

InstallerFolders WinStartServices::SpecialFolders() {
  const String windows = SpecialFolder(FOLDERID_Windows), local = SpecialFolder(FOLDERID_LocalAppData);
  // Filled by position: the last two groups are the all-users folders and the current user's, in
  // matching order of records, programs, desktop and Start menu. Swapping entries of the same type
  // would still compile.
  return {windows,
          ExeFolder(),
          {},
          {windows, SpecialFolder(FOLDERID_ProgramFiles), SpecialFolder(FOLDERID_PublicDesktop),
           SpecialFolder(FOLDERID_CommonPrograms)},
          {local + kUserRecordsFolder + u"\\", UserProgramsFolder(local), SpecialFolder(FOLDERID_Desktop),
           SpecialFolder(FOLDERID_Programs)}};
}

String WinStartServices::ModulePath() { return zi::ModulePath(); }

std::optional<int> WinStartServices::RunAndWait(const String& program, const String& arguments) {
  // The program's quoted path comes first because the started program expects its own name there:
  // C:\A B\x.exe with /s becomes "C:\A B\x.exe" /s. The string is not const, as CreateProcessW may
  // write to its command line buffer.
  String line = u"\"" + program + u"\"" + (arguments.empty() ? u"" : u" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(W(program), W(line), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return std::nullopt;
  }
  // Both handles belong to the caller of CreateProcessW; the thread's is not used, only closed on
  // return.
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  return ExitCodeOnceEnded(process.get());
}

void WinStartServices::Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

bool WinStartServices::CreateInstallerMutex() {
  // The handle is kept in mutex_ because the name exists only while some handle to it is open.
  mutex_.reset(CreateMutexW(nullptr, TRUE, W(String(kInstallerMutexName))));
  // CreateMutexW also returns a valid handle when the name is taken; only the last error tells the
  // two apart, so it is read right after.
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

void WinStartServices::CloseInstallerMutex() { mutex_.reset(); }

bool WinStartServices::OwnFileIntact() {
  const String path = ModulePath();
  // A missing resource is passed on as an empty optional. The signature check goes in as a
  // function, run only if called; it refers to the local path and must not be kept beyond this
  // call.
  return IsOwnFileIntact({path, ResourceBytes(W(kBundleDigestResourceName)),
                          ResourceInImageFile(W(kBundleResourceName)), [&path] { return VerifyFileSignature(path); }});
}

void WinStartServices::UnpackBundle(const String& resourceName, const String& folder) {
  // The archive is read from its range within the executable's own file, so no temporary copy of
  // it is made.
  ExtractZip(zi::ModulePath(), Bundle(resourceName), folder);
}

std::string WinStartServices::BundledFile(const String& resourceName, const String& entryName, std::uint64_t largest) {
  return ReadZipEntry(zi::ModulePath(), Bundle(resourceName), entryName, largest);
}

bool WinStartServices::IsElevated() {
  HANDLE token = nullptr;
  // This asks about the process and not the user: an administrator's process started without
  // elevation gives false, as does a token that cannot be read.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const KernelHandle owned(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size) &&
         elevation.TokenIsElevated != 0;
}

// The system asks the user's consent; a refusal ends the call with ERROR_CANCELLED.
std::optional<int> WinStartServices::RunElevatedAndWait(const String& program, const String& arguments) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // SEE_MASK_NOCLOSEPROCESS makes the call hand back the process handle waited on below;
  // SEE_MASK_NOASYNC has it finish its work before returning, since this thread then blocks
  // without a message loop.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  info.lpVerb = L"runas";
  info.lpFile = W(program);
  info.lpParameters = arguments.empty() ? nullptr : W(arguments);
  info.nShow = SW_SHOWNORMAL;
  // The call can succeed without a process handle, and with nothing to wait for the answer is
  // none, the same as after a refusal or a failed start.
  if (!ShellExecuteExW(&info) || !info.hProcess) return std::nullopt;
  const KernelHandle process(info.hProcess);
  return ExitCodeOnceEnded(process.get());
}

}  // namespace zi
