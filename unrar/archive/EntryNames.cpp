// EntryNames.cpp — name decoding; both '\' and '/' separate levels in either format.
#include "unrar/archive/EntryNames.h"

#include "common/core/AnsiCodePage.h"
#include "unrar/archive/RarFlags.h"

namespace zi::unrar {
namespace {

// Names longer than this are cut: no file system takes longer paths.
constexpr std::size_t kMaxNameUnits = 0x8000;

String WithForwardSlashes(String name) {
  for (char16_t& c : name) {
    if (c == u'\\') c = u'/';
  }
  if (name.size() > kMaxNameUnits) name.resize(kMaxNameUnits);
  return name;
}

bool IsValidUtf8(std::string_view bytes) { return ToUtf8(FromUtf8(bytes)) == bytes; }

}  // namespace

String DecodeRar5Name(std::string_view stored) { return WithForwardSlashes(FromUtf8(stored)); }

String DecodeRar4Name(std::string_view stored, bool unicodeFlag, std::uint32_t hostOs) {
  if (unicodeFlag) {
    const std::size_t zero = stored.find('\0');
    if (zero == std::string_view::npos) return WithForwardSlashes(FromUtf8(stored));
    return WithForwardSlashes(DecodeEncodedUnicodeName(stored.substr(0, zero), stored.substr(zero + 1)));
  }
  if (hostOs == kHostUnix && IsValidUtf8(stored)) return WithForwardSlashes(FromUtf8(stored));
  return WithForwardSlashes(FromAnsi(stored));
}

String DecodeEncodedUnicodeName(std::string_view ansiName, std::string_view encoded) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(encoded[i]); };
  auto ansi = [&](std::size_t i) { return static_cast<unsigned char>(ansiName[i]); };
  String out;
  if (encoded.empty()) return out;
  const unsigned highByte = byte(0);
  std::size_t pos = 1;
  unsigned flags = 0;
  int flagBits = 0;
  while (pos < encoded.size() && out.size() < kMaxNameUnits) {
    if (flagBits == 0) {
      flags = byte(pos++);
      flagBits = 8;
      if (pos >= encoded.size()) break;
    }
    switch (flags >> 6) {
      case 0:  // one unit with a zero high byte
        out.push_back(static_cast<char16_t>(byte(pos++)));
        break;
      case 1:  // one unit with the shared high byte
        out.push_back(static_cast<char16_t>(byte(pos++) | highByte << 8));
        break;
      case 2:  // one unit, both bytes given
        if (pos + 1 >= encoded.size()) return out;
        out.push_back(static_cast<char16_t>(byte(pos) | byte(pos + 1) << 8));
        pos += 2;
        break;
      default: {  // a run copied from the 8-bit name, optionally shifted into the high byte's page
        unsigned length = byte(pos++);
        if (length & 0x80) {
          if (pos >= encoded.size()) return out;
          const unsigned correction = byte(pos++);
          for (length = (length & 0x7F) + 2; length > 0 && out.size() < ansiName.size(); --length) {
            out.push_back(static_cast<char16_t>(((ansi(out.size()) + correction) & 0xFF) | highByte << 8));
          }
        } else {
          for (length += 2; length > 0 && out.size() < ansiName.size(); --length) {
            out.push_back(static_cast<char16_t>(ansi(out.size())));
          }
        }
        break;
      }
    }
    flags = (flags << 2) & 0xFF;
    flagBits -= 2;
  }
  return out;
}

}  // namespace zi::unrar
