// SystemFile_win.cpp — the Windows file calls: handles opened by wide names, shared for
// reading and writing as the C runtime shares the files it opens.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/core/SystemFile.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"

namespace zi {
namespace {

constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr std::size_t kLargestTransfer = 1u << 30;  // ReadFile and WriteFile take 32-bit counts

struct Access {
  DWORD rights;
  DWORD disposition;
  DWORD flags = 0;
};

Access AccessFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return {GENERIC_READ, OPEN_EXISTING};
    case OpenMode::Create:
      return {GENERIC_WRITE, CREATE_ALWAYS};
    case OpenMode::CreateNew:
      return {GENERIC_WRITE, CREATE_NEW};
    case OpenMode::CreateNotLink:
      // Should a link appear after the check, the link itself is opened, never its target.
      return {GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT};
  }
  return {GENERIC_READ, OPEN_EXISTING};
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Read-only marks a customised folder in Windows, not a protected one, and under Wine it
// would take the write permission from the folder: folders never get it.
constexpr DWORD kFileStampAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kFolderStampAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kStopReplacing = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

struct HandleCloser {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A file or folder opened as itself to change its times and attributes, with what it has now;
// nothing when it is a link (a reparse point). The handle is checked on Windows; Wine shows a
// Unix link to a folder as a reparse point only by its path, and a link to a file not at all.
struct Item {
  UniqueHandle handle;
  FILE_BASIC_INFO now{};
};

std::optional<Item> OpenItself(const String& path) {
  const DWORD seen = GetFileAttributesW(W(path));
  if (seen == INVALID_FILE_ATTRIBUTES || (seen & FILE_ATTRIBUTE_REPARSE_POINT)) return std::nullopt;
  const HANDLE h = CreateFileW(W(path), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  Item item{UniqueHandle(h)};
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &item.now, sizeof item.now)) return std::nullopt;
  if (item.now.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return std::nullopt;
  return item;
}

LARGE_INTEGER Ticks(const StoredTime& time) {
  LARGE_INTEGER value{};
  value.QuadPart = time.IsStored() && time.ticks <= INT64_MAX ? static_cast<LONGLONG>(time.ticks) : 0;
  return value;  // 0 leaves the time as it is
}

DWORD AttributesFor(const std::optional<std::uint32_t>& stored, bool folder) {
  if (!stored) return 0;  // 0 leaves the attributes as they are
  const DWORD wanted = *stored & (folder ? kFolderStampAttributes : kFileStampAttributes);
  return wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

const char16_t kPathSeparator = u'\\';
const bool kCopiesInSystem = false;

std::optional<SystemFile> SystemFile::Open(const String& name, OpenMode mode) {
  if (mode == OpenMode::CreateNotLink && KindOf(name) == ItemKind::Link) {
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return std::nullopt;
  }
  const Access access = AccessFor(mode);
  const HANDLE file = CreateFileW(W(name), access.rights, kShared, nullptr, access.disposition,
                                  FILE_ATTRIBUTE_NORMAL | access.flags, nullptr);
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

// Windows copies only whole files inside the system; a range goes through the caller's buffer.
std::optional<std::uint64_t> SystemFile::CopyInSystem(SystemFile&, std::uint64_t) { return 0; }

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

std::uint32_t LastSystemError() { return GetLastError(); }

void SetLastSystemError(std::uint32_t code) { SetLastError(code); }

String SystemErrorCause(std::uint32_t code) {
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return u"the disk is full";
    case ERROR_ACCESS_DENIED:
      return u"access is denied";
    default:
      break;
  }
  String text = SystemMessage(code);
  if (text.ends_with(u'.')) text.pop_back();
  return text;
}

ItemKind KindOf(const String& path) {
  const DWORD seen = GetFileAttributesW(W(path));
  if (seen == INVALID_FILE_ATTRIBUTES) return ItemKind::Missing;
  if (seen & FILE_ATTRIBUTE_REPARSE_POINT) return ItemKind::Link;
  return (seen & FILE_ATTRIBUTE_DIRECTORY) ? ItemKind::Folder : ItemKind::File;
}

// A junction or a symbolic link to a folder carries the folder attribute itself.
bool IsFolder(const String& path) {
  const DWORD seen = GetFileAttributesW(W(path));
  return seen != INVALID_FILE_ATTRIBUTES && (seen & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateOneFolder(const String& path) { return CreateDirectoryW(W(path), nullptr) != 0; }

bool RenameOver(const String& from, const String& to) {
  return MoveFileExW(W(from), W(to), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveFileQuietly(const String& fileName) { DeleteFileW(W(fileName)); }

void RestoreStamp(const String& path, const FileStamp& stamp) {
  const std::optional<Item> item = OpenItself(path);
  if (!item) return;
  FILE_BASIC_INFO wanted{};
  wanted.CreationTime = Ticks(stamp.created);
  wanted.LastAccessTime = Ticks(stamp.accessed);
  wanted.LastWriteTime = Ticks(stamp.modified);
  wanted.FileAttributes = AttributesFor(stamp.attributes, (item->now.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  SetFileInformationByHandle(item->handle.get(), FileBasicInfo, &wanted, sizeof wanted);
}

bool MakeReplaceable(const String& path) {
  const KeepSystemError keep;
  const std::optional<Item> item = OpenItself(path);
  if (!item || (item->now.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if ((item->now.FileAttributes & kStopReplacing) == 0) return false;
  FILE_BASIC_INFO wanted{};
  wanted.FileAttributes = item->now.FileAttributes & ~kStopReplacing;
  if (wanted.FileAttributes == 0) wanted.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(item->handle.get(), FileBasicInfo, &wanted, sizeof wanted) != 0;
}

}  // namespace zi
