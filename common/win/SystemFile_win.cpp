// SystemFile_win.cpp — the Windows file calls: handles opened by wide names, shared for
// reading and writing as the C runtime shares the files it opens.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "SystemFile.h"
#include "SystemMessage.h"
#include "WinText.h"

namespace zi {
namespace {

constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr std::size_t kLargestTransfer = 1u << 30;  // ReadFile and WriteFile take 32-bit counts

struct Access {
  DWORD rights;
  DWORD disposition;
};

Access AccessFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return {GENERIC_READ, OPEN_EXISTING};
    case OpenMode::Create:
      return {GENERIC_WRITE, CREATE_ALWAYS};
    case OpenMode::CreateNew:
      return {GENERIC_WRITE, CREATE_NEW};
  }
  return {GENERIC_READ, OPEN_EXISTING};
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

const char16_t kPathSeparator = u'\\';

std::optional<SystemFile> SystemFile::Open(const String& name, OpenMode mode) {
  const Access access = AccessFor(mode);
  const HANDLE file =
      CreateFileW(W(name), access.rights, kShared, nullptr, access.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  return SystemFile(reinterpret_cast<std::intptr_t>(file));
}

std::optional<std::size_t> SystemFile::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    DWORD n = 0;
    const auto want = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!ReadFile(Handle(handle_), bytes + done, want, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    done += n;
  }
  return done;
}

bool SystemFile::Write(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    DWORD n = 0;
    const auto want = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!WriteFile(Handle(handle_), bytes + done, want, &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

bool SystemFile::Seek(std::uint64_t position) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(Handle(handle_), to, nullptr, FILE_BEGIN) != 0;
}

std::optional<std::uint64_t> SystemFile::Position() const {
  LARGE_INTEGER here{};
  if (!SetFilePointerEx(Handle(handle_), LARGE_INTEGER{}, &here, FILE_CURRENT)) return std::nullopt;
  return static_cast<std::uint64_t>(here.QuadPart);
}

std::optional<std::uint64_t> SystemFile::Size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Handle(handle_), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool SystemFile::Close() {
  if (handle_ == kClosed) return true;
  return CloseHandle(Handle(std::exchange(handle_, kClosed))) != 0;
}

String SystemErrorText() { return SystemMessage(GetLastError()); }

void RemoveFileQuietly(const String& fileName) { DeleteFileW(W(fileName)); }

}  // namespace zi
