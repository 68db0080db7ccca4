// CompressionLevel.h — what each level (the method of -m0 to -m5) spends on the search for matches.
#pragma once

#include <cstdint>

namespace zi::rarwrite {

struct LevelSettings {
  unsigned chainDepth = 0;       // earlier positions tried per search
  std::uint32_t niceLength = 0;  // a match this long ends the search and is taken at once
  bool lazy = false;             // whether a match waits for a better one at the next byte
};

inline constexpr unsigned kStoreLevel = 0;
inline constexpr unsigned kDefaultLevel = 3;
inline constexpr unsigned kMaxLevel = 5;

// Index: the level. Level 0 stores.
inline constexpr LevelSettings kLevels[kMaxLevel + 1] = {
    {0, 0, false}, {4, 24, false}, {12, 48, true}, {32, 96, true}, {96, 192, true}, {384, 512, true},
};

inline constexpr std::uint64_t kDefaultDictionary = std::uint64_t{32} << 20;

}  // namespace zi::rarwrite
