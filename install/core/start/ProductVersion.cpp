// ProductVersion.cpp — dotted versions compared part by part.
#include "install/core/start/ProductVersion.h"

#include <algorithm>

namespace zi {
namespace {

struct VersionPart {
  StringView Digits;  // without leading zeros
  StringView Rest;
};

VersionPart PartOf(StringView part) {
  const size_t digitsEnd = std::min(part.find_first_not_of(u"0123456789"), part.size());
  StringView digits = part.substr(0, digitsEnd);
  while (!digits.empty() && digits.front() == u'0') digits.remove_prefix(1);
  return {digits, part.substr(digitsEnd)};
}

std::strong_ordering CompareText(StringView a, StringView b) {
  return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                [](char16_t x, char16_t y) { return AsciiLower(x) <=> AsciiLower(y); });
}

// Numbers of any length: the longer one is larger, equal lengths compare digit by digit.
std::strong_ordering CompareParts(StringView a, StringView b) {
  const VersionPart x = PartOf(a), y = PartOf(b);
  if (const auto byLength = x.Digits.size() <=> y.Digits.size(); byLength != 0) return byLength;
  if (const auto byDigits = x.Digits.compare(y.Digits) <=> 0; byDigits != 0) return byDigits;
  return CompareText(x.Rest, y.Rest);
}

// The next part of version from at on, and at moved past it and its dot.
StringView NextPart(StringView version, size_t& at) {
  if (at >= version.size()) return {};
  const size_t dot = std::min(version.find(u'.', at), version.size());
  const StringView part = version.substr(at, dot - at);
  at = dot + 1;
  return part;
}

}  // namespace

std::strong_ordering CompareVersions(StringView a, StringView b) {
  if (a.empty() || b.empty()) return !a.empty() <=> !b.empty();
  size_t atA = 0, atB = 0;
  while (atA < a.size() || atB < b.size()) {
    if (const auto order = CompareParts(NextPart(a, atA), NextPart(b, atB)); order != 0) return order;
  }
  return std::strong_ordering::equal;
}

}  // namespace zi
