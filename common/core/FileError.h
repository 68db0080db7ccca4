// FileError.h — the error raised when a file cannot be opened, created, read or written.
#pragma once

#include <cstdint>

#include "common/core/TextError.h"

namespace zi {

class FileError : public TextError {
 public:
  using TextError::TextError;
};

// A file larger than what is ever read of it.
inline FileError FileTooLarge(const String& fileName, std::uint64_t largest) {
  return FileError(u"Cannot read file " + Quoted(fileName) + u": it is larger than " + DecimalText(largest) +
                   u" bytes, larger than such a file can be.");
}

}  // namespace zi
