// FileSystem.h — the file-system operations the core needs, behind an interface.
//
// The Windows layer implements it over Win32; native tests use an in-memory fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/core/FileError.h"
#include "common/core/Text.h"

namespace zi {

// What tells a file apart from a later one of the same name: its size and its
// modification time (FILETIME ticks).
struct FileFacts {
  std::uint64_t Size = 0;
  std::uint64_t Modified = 0;
  bool operator==(const FileFacts&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool FileExists(const String& path) const = 0;
  virtual bool FolderExists(const String& path) const = 0;
  virtual std::optional<std::uint64_t> FileSize(const String& path) const = 0;
  // None for a folder or a missing file.
  virtual std::optional<FileFacts> FactsOf(const String& path) const = 0;
  // Whether path is a link or junction itself (not followed); false where it is anything else.
  virtual bool IsLink(const String&) const { return false; }
  // Creates one folder level; false when it could not be made.
  virtual bool CreateFolder(const String& path) = 0;
  // The whole file; throws FileError when it cannot be opened or read.
  virtual std::string ReadFile(const String& path) const = 0;
  // For a file that outside input controls: the whole file when it holds at most `largest`
  // bytes; throws FileError, naming the file, when it is larger or cannot be read.
  virtual std::string ReadFileWithin(const String& path, std::uint64_t largest) const {
    const std::optional<std::uint64_t> size = FileSize(path);
    if (size && *size > largest) throw FileTooLarge(path, largest);
    return ReadFile(path);
  }
  // The first count bytes of the file, fewer when it is shorter; throws FileError when it cannot be
  // read. What tells a file's kind, without reading a large file whole.
  virtual std::string ReadFileStart(const String& path, std::size_t count) const {
    return ReadFile(path).substr(0, count);
  }
  // Creates or replaces the file; throws FileError when it cannot be written.
  virtual void WriteFile(const String& path, const std::string& bytes) = 0;
  // Copies over an existing target; false when the copy failed.
  virtual bool CopyFileOver(const String& from, const String& to) = 0;
  // For a working file that is only read and then removed: a second name for the same
  // data where the volume allows it, which costs nothing however large the file is;
  // otherwise a copy. False when neither could be made.
  virtual bool LinkOrCopyFile(const String& from, const String& to) { return CopyFileOver(from, to); }
  // Moves a file over an existing target; false when the move failed.
  virtual bool MoveFileOver(const String& from, const String& to) = 0;
  // Renames a file, on its volume, to a name that is free; false when the rename failed.
  virtual bool MoveFileTo(const String& from, const String& to) { return MoveFileOver(from, to); }
  // Removes a folder only when it is empty; false otherwise.
  virtual bool RemoveEmptyFolder(const String& path) = 0;
  // False when the file existed and could not be removed.
  virtual bool RemoveFile(const String& path) = 0;
  // Leaves a file in use, or a folder that only such files keep from being empty, for the
  // system to remove at its next restart; false where the system cannot.
  virtual bool RemoveAtRestart(const String&) { return false; }
  // Takes back the removals left for the next restart of folder and everything in it, so that a
  // new install there is not removed again; the paths taken back.
  virtual StringList CancelRemovalsAtRestart(const String&) { return {}; }
  // Leaves from to be moved over to (a file in use) at the system's next restart; false where
  // the system cannot.
  virtual bool ReplaceAtRestart(const String&, const String&) { return false; }
  // Takes back a replacement that ReplaceAtRestart left, by its source.
  virtual void CancelReplaceAtRestart(const String&) {}
};

}  // namespace zi
