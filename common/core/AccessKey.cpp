// AccessKey.cpp — finding the marked letter of a caption.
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

}  // namespace zi
