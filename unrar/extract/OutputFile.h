// OutputFile.h — an extracted file being written, and the folders it goes into.
#pragma once

#include <cstdio>
#include <memory>

#include "Text.h"

namespace zi::unrar {

class OutputFile {
 public:
  // Creates (or empties) the file and the folders above it; null when it cannot be made.
  static std::unique_ptr<OutputFile> Create(const String& path);
  explicit OutputFile(std::FILE* file) : file_(file) {}

  bool Write(const void* data, std::size_t size);
  // Flushes and closes; false when the last bytes could not be written.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

// Creates a folder with all missing parents; false when it does not exist afterwards.
bool CreateFolders(const String& path);
void RemoveFileQuietly(const String& path);

}  // namespace zi::unrar
