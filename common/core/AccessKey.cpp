// AccessKey.cpp — finding the marked letter of a caption, and the caption without its marks.
#include "common/core/AccessKey.h"

namespace zi {

std::optional<char16_t> AccessKeyOf(StringView caption) {
  for (size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != u'&') continue;
    if (caption[at + 1] != u'&') return AsciiLower(caption[at + 1]);
    ++at;  // "&&": a plain "&"
  }
  return std::nullopt;
}

String ShownCaption(StringView caption) {
  String shown;
  for (size_t at = 0; at < caption.size(); ++at) {
    if (caption[at] == u'&' && at + 1 < caption.size()) ++at;
    shown += caption[at];
  }
  return shown;
}

}  // namespace zi
