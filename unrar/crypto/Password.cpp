// Password.cpp — conversions that wipe the temporary strings they pass through.
#include "unrar/crypto/Password.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "common/core/AnsiCodePage.h"
#include "common/core/WideText.h"

namespace zi::unrar {
namespace {

template <class Text>
void WipeText(Text& text) {
  Wipe(text.data(), text.size() * sizeof(typename Text::value_type));
}

template <class Char>
std::size_t LengthWithin(const Char* buffer, std::size_t capacity) {
  if (!buffer) return 0;
  return static_cast<std::size_t>(std::find(buffer, buffer + capacity, Char{}) - buffer);
}

}  // namespace

Password Password::FromText(StringView text) {
  Password password;
  password.text_ = SecretVector<char16_t>(text.size());
  std::copy(text.begin(), text.end(), password.text_.data());
  return password;
}

Password Password::FromWideBuffer(const wchar_t* buffer, std::size_t capacity) {
  String text = FromWide(std::wstring_view(buffer, LengthWithin(buffer, capacity)));
  Password password = FromText(text);
  WipeText(text);
  return password;
}

Password Password::FromAnsiBuffer(const char* buffer, std::size_t capacity) {
  String text = FromAnsi(std::string_view(buffer, LengthWithin(buffer, capacity)));
  Password password = FromText(text);
  WipeText(text);
  return password;
}

SecretVector<std::uint8_t> Password::Utf16Le() const {
  SecretVector<std::uint8_t> bytes(text_.size() * 2);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(text_[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(text_[i] >> 8);
  }
  return bytes;
}

SecretVector<std::uint8_t> Password::Utf8() const {
  std::string text = ToUtf8(View());
  SecretVector<std::uint8_t> bytes(text.size());
  std::copy(text.begin(), text.end(), bytes.data());
  WipeText(text);
  return bytes;
}

}  // namespace zi::unrar
