// MatchHistory.h — the matches RAR 1.5 and 2.0 remember: the last four distances in a ring
// that the newest overwrites, and the last match itself.
#pragma once

#include <array>
#include <cstdint>

namespace zi::unrar {

struct MatchHistory {
  std::array<std::uint32_t, 4> distances{};
  unsigned next = 0;  // the slot the next distance takes
  std::uint32_t lastDistance = 0;
  std::uint32_t lastLength = 0;

  // The match becomes the newest distance and the last match.
  void Remember(std::uint32_t distance, std::uint32_t length) {
    distances[next] = distance;
    next = (next + 1) & 3;
    lastDistance = distance;
    lastLength = length;
  }
  // The distance of age 1 (the newest) to 4.
  std::uint32_t Ago(unsigned age) const { return distances[(next - age) & 3]; }
};

}  // namespace zi::unrar
