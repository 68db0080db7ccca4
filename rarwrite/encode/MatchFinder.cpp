// MatchFinder.cpp — four bytes hashed; chains followed newest first until the depth or the window runs out.
#include "rarwrite/encode/MatchFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zi::rarwrite {

MatchFinder::MatchFinder(std::size_t window, unsigned hashBits, unsigned depth, std::uint32_t niceLength)
    : heads_(std::size_t{1} << hashBits, 0),
      links_(window, 0),
      hashBits_(hashBits),
      depth_(depth),
      niceLength_(niceLength) {}

std::uint32_t MatchFinder::Hash(const std::uint8_t* p, unsigned bits) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return (v * 2654435761u) >> (32 - bits);
}

void MatchFinder::Insert(std::span<const std::uint8_t> data, std::size_t at) {
  std::uint32_t& head = heads_[Hash(data.data() + at, hashBits_)];
  links_[at & (links_.size() - 1)] = head;
  head = static_cast<std::uint32_t>(at + 1);
}

namespace {

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

// Eight bytes at a time while both sides have them.
std::uint32_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t maxLength) {
  std::uint32_t n = 0;
  while (n + 8 <= maxLength) {
    const std::uint64_t diff = Load64(a + n) ^ Load64(b + n);
    if (diff != 0) return n + static_cast<std::uint32_t>(std::countr_zero(diff) / 8);
    n += 8;
  }
  while (n < maxLength && a[n] == b[n]) ++n;
  return n;
}

Match MatchFinder::Longest(std::span<const std::uint8_t> data, std::size_t at, std::uint32_t maxLength,
                           std::uint64_t maxDistance) const {
  Match best;
  if (maxLength < 4) return best;
  const std::uint8_t* here = data.data() + at;
  const std::uint32_t head = Load32(here);
  const std::uint64_t reach = std::min<std::uint64_t>(maxDistance, links_.size() - 1);
  std::uint32_t next = heads_[Hash(here, hashBits_)];
  for (unsigned depth = 0; next != 0 && depth < depth_; ++depth) {
    const std::size_t candidate = next - 1;
    if (candidate >= at || at - candidate > reach) break;
    const std::uint8_t* there = data.data() + candidate;
    // A longer match must agree at its first four bytes (not just their hash) and at the byte that would
    // lengthen the best so far.
    if (Load32(there) == head && there[best.length] == here[best.length]) {
      const std::uint32_t length = MatchLength(here, there, maxLength);
      if (length > best.length) {
        best = {length, at - candidate};
        if (length >= niceLength_ || length == maxLength) break;
      }
    }
    next = links_[candidate & (links_.size() - 1)];
  }
  return best;
}

void MatchFinder::Rebase(std::size_t dropped) {
  const auto shift = [dropped](std::uint32_t& v) { v = v > dropped ? static_cast<std::uint32_t>(v - dropped) : 0; };
  std::for_each(heads_.begin(), heads_.end(), shift);
  // Links are indexed by position modulo the window: a drop that is a multiple of it keeps them in place.
  std::for_each(links_.begin(), links_.end(), shift);
}

}  // namespace zi::rarwrite
