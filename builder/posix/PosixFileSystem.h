// PosixFileSystem.h — the core's file-system interface over the native file system.
#pragma once

#include "common/core/FileSystem.h"

namespace zi {

class PosixFileSystem : public FileSystem {
 public:
  bool FileExists(const String& path) const override;
  bool FolderExists(const String& path) const override;
  std::optional<std::uint64_t> FileSize(const String& path) const override;
  std::optional<FileFacts> FactsOf(const String& path) const override;
  bool CreateFolder(const String& path) override;
  std::string ReadFile(const String& path) const override;
  std::string ReadFileStart(const String& path, std::size_t count) const override;
  void WriteFile(const String& path, const std::string& bytes) override;
  bool CopyFileOver(const String& from, const String& to) override;
  // A hard link where the volume allows one.
  bool LinkOrCopyFile(const String& from, const String& to) override;
  bool MoveFileOver(const String& from, const String& to) override;
  bool RemoveEmptyFolder(const String& path) override;
  bool RemoveFile(const String& path) override;
};

}  // namespace zi
