// TextError.h — an error that carries the text the user is shown.
#pragma once

#include <stdexcept>

#include "common/core/Text.h"

namespace zi {

class TextError : public std::runtime_error {
 public:
  explicit TextError(String message) : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}
  const String& Message() const { return message_; }

 private:
  String message_;
};

}  // namespace zi
