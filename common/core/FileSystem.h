// FileSystem.h — the few file-system operations the core needs, behind an interface.
//
// The Windows layer implements it over Win32; native tests use an in-memory fake.
#pragma once

#include <string>

#include "Text.h"

namespace zi {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool FileExists(const String& path) const = 0;
  virtual bool FolderExists(const String& path) const = 0;
  // Creates one folder level; false when it could not be made.
  virtual bool CreateFolder(const String& path) = 0;
  // The whole file; throws FileError when it cannot be opened or read.
  virtual std::string ReadFile(const String& path) const = 0;
};

}  // namespace zi
