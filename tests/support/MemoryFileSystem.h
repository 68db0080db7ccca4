// MemoryFileSystem.h — an in-memory FileSystem for the native tests.
#pragma once

#include <map>
#include <set>

#include "FileError.h"
#include "FileSystem.h"

namespace zi::test {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<String, std::string> files;
  std::set<String> folders;
  StringList created;  // CreateFolder calls, in order

  bool FileExists(const String& path) const override { return files.contains(path); }
  bool FolderExists(const String& path) const override { return folders.contains(path); }
  bool CreateFolder(const String& path) override {
    created.push_back(path);
    return folders.insert(path).second;
  }
  std::string ReadFile(const String& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) throw FileError(u"Cannot open file \"" + path + u"\".");
    return found->second;
  }
};

}  // namespace zi::test
