// WinFileSystem.h — the core's file-system interface over Win32.
#pragma once

#include "common/core/FileSystem.h"

namespace zi {

class WinFileSystem : public FileSystem {
 public:
  bool FileExists(const String& path) const override;
  bool FolderExists(const String& path) const override;
  std::optional<std::uint64_t> FileSize(const String& path) const override;
  std::optional<FileFacts> FactsOf(const String& path) const override;
  bool IsLink(const String& path) const override;
  bool CreateFolder(const String& path) override;
  std::string ReadFile(const String& path) const override;
  std::string ReadFileStart(const String& path, std::size_t count) const override;
  std::string ReadFileWithin(const String& path, std::uint64_t largest) const override;
  void WriteFile(const String& path, const std::string& bytes) override;
  // The copy is never read-only, even when the source is.
  bool CopyFileOver(const String& from, const String& to) override;
  bool LinkOrCopyFile(const String& from, const String& to) override;
  bool MoveFileOver(const String& from, const String& to) override;
  bool MoveFileTo(const String& from, const String& to) override;
  bool RemoveEmptyFolder(const String& path) override;
  bool RemoveFile(const String& path) override;
  bool RemoveAtRestart(const String& path) override;
  StringList CancelRemovalsAtRestart(const String& folder) override;
  bool ReplaceAtRestart(const String& from, const String& to) override;
  void CancelReplaceAtRestart(const String& from) override;

 private:
  // The folder IsLink looked at last, and where the system finds it.
  mutable String lastFolder_;
  mutable std::optional<String> lastFolderFinal_;
};

}  // namespace zi
