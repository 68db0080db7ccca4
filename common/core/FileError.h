// FileError.h — the error raised when a file cannot be opened, created, read or written.
#pragma once

#include "common/core/TextError.h"

namespace zi {

class FileError : public TextError {
 public:
  using TextError::TextError;
};

}  // namespace zi
