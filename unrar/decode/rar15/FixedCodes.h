// FixedCodes.h — the fixed prefix codes of RAR 1.5: canonical codes given by how
// many codes each bit length has, from a first length up to 12 bits. RAR 1.5
// switches between them as its running averages change, instead of sending codes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "unrar/decode/common/BitReader.h"

namespace zi::unrar {

class FixedCode {
 public:
  static constexpr unsigned kMaxBits = 12;

  // counts[i] codes of firstBits + i bits each; together they fill the code space.
  constexpr FixedCode(unsigned firstBits, std::initializer_list<std::uint16_t> counts) : firstBits_(firstBits) {
    std::uint32_t code = 0;  // left-aligned in 16 bits
    std::uint32_t index = 0;
    unsigned bits = firstBits;
    for (const std::uint16_t count : counts) {
      start_[bits] = code;
      first_[bits] = index;
      code += std::uint32_t{count} << (16 - bits);
      limit_[bits] = code;
      index += count;
      ++bits;
    }
    lastBits_ = bits - 1;
    complete_ = code == 0x10000;
  }

  constexpr bool Complete() const { return complete_; }

  // The index of the next code (0 for the shortest), consumed from in.
  unsigned Decode(BitReader& in) const {
    const std::uint32_t value = in.Peek16();
    unsigned bits = firstBits_;
    while (bits < lastBits_ && value >= limit_[bits]) ++bits;
    in.Skip(bits);
    return first_[bits] + ((value - start_[bits]) >> (16 - bits));
  }

 private:
  unsigned firstBits_;
  unsigned lastBits_ = 0;
  bool complete_ = false;
  std::array<std::uint32_t, kMaxBits + 1> start_{};
  std::array<std::uint32_t, kMaxBits + 1> limit_{};
  std::array<std::uint32_t, kMaxBits + 1> first_{};
};

// Places of literals, long distances and flag bytes: 257 codes each, from short
// ones for the first places (for data that is hard to predict) to the other way round.
inline constexpr FixedCode kPlaces0{4, {8, 8, 8, 9, 0, 0, 0, 0, 224}};
inline constexpr FixedCode kPlaces1{5, {4, 40, 16, 16, 4, 0, 47, 130}};
inline constexpr FixedCode kPlaces2{5, {2, 5, 46, 64, 116, 24}};
inline constexpr FixedCode kPlaces3{6, {2, 14, 202, 33, 6}};
inline constexpr FixedCode kPlaces4{8, {255, 2}};
// Match lengths: 256 codes each.
inline constexpr FixedCode kLengths1{2, {2, 1, 2, 2, 4, 5, 4, 4, 8, 0, 224}};
inline constexpr FixedCode kLengths2{3, {5, 2, 2, 4, 5, 4, 4, 8, 2, 220}};

static_assert(kPlaces0.Complete() && kPlaces1.Complete() && kPlaces2.Complete() && kPlaces3.Complete() &&
              kPlaces4.Complete() && kLengths1.Complete() && kLengths2.Complete());

}  // namespace zi::unrar
