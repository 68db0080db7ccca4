// FileError.h — the error raised when a file cannot be opened, created, read or written.
#pragma once

#include <stdexcept>

#include "Text.h"

namespace zi {

class FileError : public std::runtime_error {
 public:
  explicit FileError(String message) : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}
  const String& Message() const { return message_; }

 private:
  String message_;
};

}  // namespace zi
