// CompressionLevel.h — what each level (the method of -m0 to -m5) spends on the search for matches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::rarwrite {

struct LevelSettings {
  unsigned chainDepth = 0;       // earlier positions tried per search
  std::uint32_t niceLength = 0;  // a match this long ends the search and is taken at once
  std::uint32_t lazyBelow = 0;   // a shorter match waits for a better one at the next byte (0: none waits)
  std::size_t skipAfter = 0;     // after this many literals in a row, bytes are skipped unsearched (0: never)
};

inline constexpr unsigned kStoreLevel = 0;
inline constexpr unsigned kDefaultLevel = 3;
inline constexpr unsigned kMaxLevel = 5;

// Index: the level. Level 0 stores.
inline constexpr LevelSettings kLevels[kMaxLevel + 1] = {
    {0, 0, 0, 0}, {4, 24, 0, 16}, {12, 48, 16, 32}, {32, 96, 32, 64}, {96, 192, 96, 256}, {384, 512, 512, 0},
};

inline constexpr std::uint64_t kDefaultDictionary = std::uint64_t{32} << 20;

}  // namespace zi::rarwrite
