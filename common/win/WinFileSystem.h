// WinFileSystem.h — the core's file-system interface over Win32.
#pragma once

#include "FileSystem.h"

namespace zi {

class WinFileSystem : public FileSystem {
 public:
  bool FileExists(const String& path) const override;
  bool FolderExists(const String& path) const override;
  bool CreateFolder(const String& path) override;
  std::string ReadFile(const String& path) const override;
};

}  // namespace zi
