// SystemFile.h — the operating system's file calls: files opened by their Unicode names,
// 64-bit positions and sizes, the path separator, quiet removal, and times and attributes.
//
// The one place that knows the platform's file interface: SystemFile_win.cpp (Win32
// handles) and SystemFile_posix.cpp (file descriptors), one of them chosen by CMake.
// The file stream, the ZIP code and the RAR library all go through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/core/FileStamp.h"
#include "common/core/Text.h"

namespace zi {

enum class OpenMode {
  Read,       // an existing file, for reading
  Create,     // create a file, or empty an existing one, for writing
  // Create a file that does not exist yet. A new file is never emptied, and ext4 writes an
  // emptied file out to disk when it is closed (under Wine, every file created over a name),
  // which for the compile's 200 MB working files costs more than writing them.
  CreateNew,
  // As Create, but never through a link: fails when the name is a symbolic link, a junction
  // or another reparse point, so that what it points to is never written.
  CreateNotLink,
};

// What a name is, a link at it not followed.
enum class ItemKind {
  Missing,  // nothing there (or it cannot be seen)
  File,
  Folder,
  Link,  // a symbolic link, a junction or another reparse point, whatever it points to
  Other,  // natively: a device node, a pipe or a socket
};

// '\' on Windows, '/' elsewhere.
extern const char16_t kPathSeparator;
// True where SystemFile::CopyInSystem copies without the bytes passing through the process.
extern const bool kCopiesInSystem;

class SystemFile {
 public:
  // Nothing when the file cannot be opened; SystemErrorText() then says why.
  static std::optional<SystemFile> Open(const String& name, OpenMode mode);

  SystemFile(SystemFile&& other) noexcept : handle_(std::exchange(other.handle_, kClosed)) {}
  SystemFile& operator=(SystemFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, kClosed);
    }
    return *this;
  }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;
  ~SystemFile() { Close(); }

  // Bytes read at the current position: fewer than count only at the end of the file;
  // nothing on a read error.
  std::optional<std::size_t> Read(void* buffer, std::size_t count);
  // False unless every byte was written.
  bool Write(const void* data, std::size_t count);
  // Copies up to count bytes from this file's position to target's inside the system (natively
  // copy_file_range, which copies in the kernel or shares the blocks), both positions moving on.
  // Returns the bytes copied: fewer than count at the end of this file, or when the system
  // cannot copy between these files, and then the caller copies the rest through a buffer.
  // Nothing on a failure.
  std::optional<std::uint64_t> CopyInSystem(SystemFile& target, std::uint64_t count);
  bool Seek(std::uint64_t position);
  std::optional<std::uint64_t> Position() const;
  std::optional<std::uint64_t> Size() const;
  // False when the system reports a failure as the file is closed.
  bool Close();

 private:
  static constexpr std::intptr_t kClosed = -1;  // INVALID_HANDLE_VALUE and a bad descriptor alike
  explicit SystemFile(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;
};

// The system's reason for the last failed call on this thread; ask right after it.
String SystemErrorText();

// The code of the last failed system call on this thread (GetLastError, natively errno),
// and setting it, so that a library can leave it for its caller.
std::uint32_t LastSystemError();
void SetLastSystemError(std::uint32_t code);

// A failed file call's code as the end of a sentence: "the disk is full", "access is
// denied", otherwise the system's own text for it without its closing full stop.
String SystemErrorCause(std::uint32_t code);

// Puts the last error back as it was on leaving a scope whose calls may change it on success.
class KeepSystemError {
 public:
  KeepSystemError() : code_(LastSystemError()) {}
  ~KeepSystemError() { SetLastSystemError(code_); }
  KeepSystemError(const KeepSystemError&) = delete;
  KeepSystemError& operator=(const KeepSystemError&) = delete;

 private:
  std::uint32_t code_;
};

// What is at path now, without following a link there.
ItemKind KindOf(const String& path);

// Whether a folder is at path, a link there followed.
bool IsFolder(const String& path);

// Creates one folder whose parent exists; false when it cannot be made or something is there.
bool CreateOneFolder(const String& path);

// Gives a file or folder a new name on the same volume, replacing a file of that name.
bool RenameOver(const String& from, const String& to);

// Removes a file; a file that is not there, or cannot be removed, is left at that.
void RemoveFileQuietly(const String& fileName);

// Gives the file or folder at path the stored times (modification, access and, on Windows,
// creation) and attributes: on Windows the attributes, natively the mode bits, or without
// them the read-only attribute as a file without write permission. A link at path is left
// alone and never followed. Best effort: what the system refuses stays as it was.
void RestoreStamp(const String& path, const FileStamp& stamp);

// Lets the file at path be replaced or removed when its attributes stop that: clears the
// read-only attribute (natively: gives its owner write permission) and, on Windows, hidden
// and system, which stop a file from being created over. True when something was changed.
// The last system error stays as it was, for the failure that led here. A link at path is left alone.
bool MakeReplaceable(const String& path);

}  // namespace zi
