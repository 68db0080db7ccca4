// TextLines.cpp — joining, splitting and decoding line-based text files.
#include "common/core/TextLines.h"

#include "common/core/AnsiCodePage.h"

namespace zi {

// Turns lists of lines into ANSI text with CR LF endings, and takes text apart again after
// decoding it by its byte-order mark, or as ANSI without one.
std::string JoinAnsiLines(const StringList& lines) {
  std::string out;
  for (const String& line : lines) {
    String value = line;
    for (char16_t& c : value) {
      // A break inside a value would shift every later line of a positional layout.
      if (c == u'\r' || c == u'\n') c = u' ';
    }
    out += ToAnsi(value);
    out += "\r\n";
  }
  return out;
}

StringList SplitLines(StringView text) {
  StringList lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one break.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A final line break adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

String DecodeTextWithBom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return FromUtf16Bytes(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return FromUtf16Bytes(bytes.substr(2), true);
  return FromAnsi(bytes);
}

}  // namespace zi
