// WinFileSystem.cpp — attribute queries, one-level folder creation, copies and deletions.
#include "common/win/WinFileSystem.h"

#include <windows.h>

#include <vector>

#include "common/core/FileStream.h"
#include "common/core/SystemFile.h"
#include "common/core/TextCompare.h"
#include "common/win/KernelHandle.h"
#include "common/win/RestartRemovals.h"
#include "common/win/WinText.h"

namespace zi {

bool WinFileSystem::FileExists(const String& path) const {
  const DWORD attributes = GetFileAttributesW(W(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WinFileSystem::FolderExists(const String& path) const {
  const DWORD attributes = GetFileAttributesW(W(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::uint64_t> WinFileSystem::FileSize(const String& path) const {
  const std::optional<FileFacts> facts = FactsOf(path);
  return facts ? std::optional(facts->Size) : std::nullopt;
}

std::optional<FileFacts> WinFileSystem::FactsOf(const String& path) const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(W(path), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return FileFacts{(std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                   (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

namespace {

// Where the system finds path once every link on the way is followed; none when nothing is there.
std::optional<String> FinalPathOf(const String& path) {
  const KernelHandle item(CreateFileW(W(path), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (item.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD needed = GetFinalPathNameByHandleW(item.get(), nullptr, 0, kFlags);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> buffer(needed);
  const DWORD length = GetFinalPathNameByHandleW(item.get(), buffer.data(), needed, kFlags);
  if (length == 0 || length >= needed) return std::nullopt;
  return FromW(buffer.data());
}

}  // namespace

// A junction or a symbolic link carries the reparse attribute. Wine shows a link to a file as
// the file, so a file that the system finds elsewhere than in its own folder counts too.
bool WinFileSystem::IsLink(const String& path) const {
  const ItemKind kind = KindOf(path);
  if (kind != ItemKind::File) return kind == ItemKind::Link;
  const size_t slash = path.find_last_of(u'\\');
  if (slash == String::npos) return false;
  // The files of one folder come one after another: its final path is looked up once for them.
  const String folderPath = path.substr(0, slash);
  if (folderPath != lastFolder_) {
    lastFolder_ = folderPath;
    lastFolderFinal_ = FinalPathOf(folderPath);
  }
  const std::optional<String> item = FinalPathOf(path);
  return item && lastFolderFinal_ && !SameNameNoCase(*item, *lastFolderFinal_ + path.substr(slash));
}

bool WinFileSystem::CreateFolder(const String& path) { return CreateDirectoryW(W(path), nullptr) != 0; }

std::string WinFileSystem::ReadFile(const String& path) const { return ReadWholeFile(path); }

std::string WinFileSystem::ReadFileStart(const String& path, std::size_t count) const {
  return zi::ReadFileStart(path, count);
}

std::string WinFileSystem::ReadFileWithin(const String& path, std::uint64_t largest) const {
  return ReadWholeFile(path, largest);
}

void WinFileSystem::WriteFile(const String& path, const std::string& bytes) {
  FileStream stream(path, OpenMode::Create);
  stream.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The copy is ours: a read-only source must not make it undeletable.
bool WinFileSystem::CopyFileOver(const String& from, const String& to) {
  if (!CopyFileW(W(from), W(to), FALSE)) return false;
  const DWORD attributes = GetFileAttributesW(W(to));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(W(to), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  return true;
}

// A read-only file is copied: its link would share the attribute and could not be removed.
bool WinFileSystem::LinkOrCopyFile(const String& from, const String& to) {
  const DWORD attributes = GetFileAttributesW(W(from));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
    DeleteFileW(W(to));
    if (CreateHardLinkW(W(to), W(from), nullptr)) return true;
  }
  return CopyFileOver(from, to);
}

// An earlier Install.EXE steps aside first: renamed over, it would be written out to disk at once.
bool WinFileSystem::MoveFileOver(const String& from, const String& to) {
  return ReplaceThroughAside(to, [&] {
    return MoveFileExW(W(from), W(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

// A plain rename: nothing to clear at the target, and nothing to write through, since the file's
// data does not move.
bool WinFileSystem::MoveFileTo(const String& from, const String& to) { return MoveFileExW(W(from), W(to), 0) != 0; }

bool WinFileSystem::RemoveEmptyFolder(const String& path) { return RemoveDirectoryW(W(path)) != 0; }

// Files keep the attributes their archive gave them: a read-only one is removed all the same.
bool WinFileSystem::RemoveFile(const String& path) {
  if (DeleteFileW(W(path)) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
  return MakeReplaceable(path) && DeleteFileW(W(path));
}

bool WinFileSystem::RemoveAtRestart(const String& path) {
  return MoveFileExW(W(path), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

StringList WinFileSystem::CancelRemovalsAtRestart(const String& folder) { return CancelRestartRemovals(folder); }

bool WinFileSystem::ReplaceAtRestart(const String& from, const String& to) {
  return MoveFileExW(W(from), W(to), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
}

void WinFileSystem::CancelReplaceAtRestart(const String& from) { CancelRestartReplacement(from); }

}  // namespace zi
