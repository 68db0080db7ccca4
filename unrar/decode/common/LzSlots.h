// LzSlots.h — the length and distance slots of the RAR 2.0 and 2.9 LZ codes:
// each symbol stands for a base value and a number of extra bits that follow it.
#pragma once

#include <array>
#include <cstdint>

namespace zi::unrar {

// Eight slots of 0 extra bits, then four each of 1 to 5.
struct LengthSlots {
  static constexpr std::size_t kCount = 28;
  std::array<std::uint8_t, kCount> base{};
  std::array<std::uint8_t, kCount> bits{};
  constexpr LengthSlots() {
    unsigned length = 0;
    for (unsigned i = 0; i < kCount; ++i) {
      const unsigned b = i < 8 ? 0 : i / 4 - 1;
      base[i] = static_cast<std::uint8_t>(length);
      bits[i] = static_cast<std::uint8_t>(b);
      length += 1u << b;
    }
  }
};

// Slot widths: four of 0 bits, two each of 1 to 15, fourteen of 16, twelve of 18.
// RAR 2.0 uses the first 48 slots (distances below 1 MB).
struct DistanceSlots {
  static constexpr std::size_t kCount = 60;
  std::array<std::uint32_t, kCount> base{};
  std::array<std::uint8_t, kCount> bits{};
  constexpr DistanceSlots() {
    constexpr std::uint8_t kCounts[] = {4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 14, 0, 12};
    std::uint32_t distance = 0;
    unsigned slot = 0;
    for (unsigned b = 0; b < sizeof kCounts; ++b) {
      for (unsigned n = 0; n < kCounts[b]; ++n, ++slot) {
        base[slot] = distance;
        bits[slot] = static_cast<std::uint8_t>(b);
        distance += 1u << b;
      }
    }
  }
};

inline constexpr LengthSlots kLengthSlots;
inline constexpr DistanceSlots kDistanceSlots;
static_assert(kDistanceSlots.base[59] == 3932160 && kDistanceSlots.bits[59] == 18);
static_assert(kDistanceSlots.base[47] == 983040 && kDistanceSlots.bits[47] == 16);
static_assert(kLengthSlots.base[27] == 224 && kLengthSlots.bits[27] == 5);

// Two-byte matches at short distances: eight slots.
inline constexpr std::uint8_t kShortDistanceBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
inline constexpr std::uint8_t kShortDistanceBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

}  // namespace zi::unrar
