// Password.h — the password an archive is opened with, held as UTF-16 and wiped when it goes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/core/Text.h"
#include "unrar/crypto/Secret.h"

namespace zi::unrar {

class Password {
 public:
  Password() = default;
  // The text of a caller's buffer up to its first NUL or its capacity in characters:
  // wide (UTF-16 on Windows, UTF-32 elsewhere), or 8-bit in the ANSI code page.
  static Password FromWideBuffer(const wchar_t* buffer, std::size_t capacity);
  static Password FromAnsiBuffer(const char* buffer, std::size_t capacity);
  static Password FromText(StringView text);

  bool Empty() const { return text_.empty(); }
  // What the key derivations take: RAR 3.x the UTF-16LE bytes, RAR 5.0 the UTF-8 bytes.
  SecretVector<std::uint8_t> Utf16Le() const;
  SecretVector<std::uint8_t> Utf8() const;

 private:
  StringView View() const { return {text_.data(), text_.size()}; }

  SecretVector<char16_t> text_;
};

}  // namespace zi::unrar
