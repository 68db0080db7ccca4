// MatchFinder.h — hash chains over a buffer of data: for a position, earlier positions that start like it.
//
// Positions are indexes into the caller's buffer. Heads and links hold position + 1 (0: none); when the caller
// drops the buffer's oldest bytes, Rebase moves every stored position back with it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zi::rarwrite {

struct Match {
  std::uint32_t length = 0;
  std::uint64_t distance = 0;
};

// How many bytes from a and b on are equal, at most maxLength; both must have that many.
std::uint32_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t maxLength);

class MatchFinder {
 public:
  // window: how far back links reach (a power of two), depth: links followed per search.
  MatchFinder(std::size_t window, unsigned hashBits, unsigned depth, std::uint32_t niceLength);

  // Links position at into its chain; data must hold at least 4 bytes from at.
  void Insert(std::span<const std::uint8_t> data, std::size_t at);
  // The longest match at at of at most maxLength bytes within maxDistance, preferring the nearest. Does not insert.
  Match Longest(std::span<const std::uint8_t> data, std::size_t at, std::uint32_t maxLength,
                std::uint64_t maxDistance) const;
  // Asks the processor for the chain's head of position at, which a search or an insert will want soon; data
  // must hold at least 4 bytes from at.
  void Prefetch(std::span<const std::uint8_t> data, std::size_t at) const {
    __builtin_prefetch(&heads_[Hash(data.data() + at, hashBits_)]);
  }
  // The buffer lost its first dropped bytes.
  void Rebase(std::size_t dropped);
  std::size_t Window() const { return links_.size(); }

 private:
  static std::uint32_t Hash(const std::uint8_t* p, unsigned bits);

  std::vector<std::uint32_t> heads_;
  std::vector<std::uint32_t> links_;
  unsigned hashBits_;
  unsigned depth_;
  std::uint32_t niceLength_;
};

}  // namespace zi::rarwrite
