// LineReader.cpp — splitting a file's bytes into lines by code unit, decoding one line at a time.
#include "common/core/LineReader.h"

#include <array>
#include <string_view>

#include "common/core/AnsiCodePage.h"

namespace zi {
namespace {

constexpr std::int32_t kChunkBytes = 16 * 1024;

}  // namespace

void LineReader::Start() {
  started_ = true;
  Fill();
  struct Mark {
    std::string_view bytes;
    Encoding encoding;
  };
  constexpr std::array kMarks{Mark{"\xEF\xBB\xBF", Encoding::Utf8}, Mark{"\xFF\xFE", Encoding::Utf16Le},
                              Mark{"\xFE\xFF", Encoding::Utf16Be}};
  for (const Mark& mark : kMarks) {
    if (std::string_view(chunk_).starts_with(mark.bytes)) {
      encoding_ = mark.encoding;
      at_ = mark.bytes.size();
      return;
    }
  }
}

bool LineReader::Fill() {
  chunk_.resize(kChunkBytes);
  chunk_.resize(static_cast<std::size_t>(stream_.Read(chunk_.data(), kChunkBytes)));
  at_ = 0;
  return !chunk_.empty();
}

std::optional<char16_t> LineReader::TakeUnit(std::string& line) {
  const int width = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be ? 2 : 1;
  char16_t unit = 0;
  for (int i = 0; i < width; ++i) {
    if (at_ == chunk_.size() && !Fill()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(chunk_[at_++]);
    line.push_back(static_cast<char>(byte));
    unit = encoding_ == Encoding::Utf16Be ? static_cast<char16_t>(unit << 8 | byte)
                                          : static_cast<char16_t>(unit | byte << (8 * i));
  }
  return unit;
}

String LineReader::Decode(const std::string& bytes) const {
  switch (encoding_) {
    case Encoding::Utf8:
      return FromUtf8(bytes);
    case Encoding::Utf16Le:
      return FromUtf16Bytes(bytes, false);
    case Encoding::Utf16Be:
      return FromUtf16Bytes(bytes, true);
    case Encoding::Ansi:
      break;
  }
  return FromAnsi(bytes);
}

std::optional<String> LineReader::Next(std::size_t longest) {
  if (!started_) Start();
  std::string line;
  for (;;) {
    const std::size_t before = line.size();
    const std::optional<char16_t> unit = TakeUnit(line);
    if (!unit) break;
    const bool lfAfterCr = afterCr_ && *unit == u'\n';
    afterCr_ = false;
    if (lfAfterCr) {
      line.clear();
      continue;
    }
    if (*unit == u'\r' || *unit == u'\n') {
      line.resize(before);
      afterCr_ = *unit == u'\r';
      ++lineNumber_;
      return Decode(line);
    }
    if (line.size() > longest) {
      throw LineTooLong(u"Cannot read file " + Quoted(stream_.FileName()) + u": line " + DecimalText(lineNumber_ + 1) +
                        u" is longer than " + DecimalText(longest) + u" bytes, longer than any value can be.");
    }
  }
  if (line.empty()) return std::nullopt;
  ++lineNumber_;
  return Decode(line);
}

}  // namespace zi
