// OutputFile.h — an extracted file being written, and the caller's folders it goes into.
#pragma once

#include <memory>

#include "common/core/SystemFile.h"
#include "common/core/Text.h"

namespace zi::unrar {

class OutputFile {
 public:
  // Creates (or empties) the file in a folder that exists; null when it cannot be made or
  // the name is a link, which is never written through. An existing file is replaced even
  // when its attributes say read-only.
  static std::unique_ptr<OutputFile> Create(const String& path);
  explicit OutputFile(SystemFile file) : file_(std::move(file)) {}

  bool Write(const void* data, std::size_t size) { return file_.Write(data, size); }
  // False when the last bytes could not be written.
  bool Close() { return file_.Close(); }

 private:
  SystemFile file_;
};

}  // namespace zi::unrar
