// HuffmanTable.h — a canonical Huffman code built from bit lengths, decoded through a quick table.
//
// Codes are given in order of bit length, then of symbol (both RAR formats do
// so), at most 15 bits long. Codes up to quickBits long resolve with one table
// look-up; longer ones by comparing against each length's upper limit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "unrar/decode/common/BitReader.h"

namespace zi::unrar {

class HuffmanTable {
 public:
  static constexpr unsigned kMaxBits = 15;

  // False only for a length beyond kMaxBits. Damaged lengths (too many codes,
  // or unused bit patterns) still decode, always to some symbol in range.
  bool Build(std::span<const std::uint8_t> lengths, unsigned quickBits = 10);

  unsigned Decode(BitReader& in) const {
    const std::uint32_t bits = in.Peek16();
    if (bits < quickLimit_) {
      const QuickEntry e = quick_[bits >> (16 - quickBits_)];
      in.Skip(e.length);
      return e.symbol;
    }
    unsigned length = quickBits_ + 1;
    while (length < kMaxBits && bits >= limit_[length]) ++length;
    in.Skip(length);
    return SymbolAt(length, bits);
  }

 private:
  std::uint16_t SymbolAt(unsigned length, std::uint32_t bits) const {
    const std::uint32_t index = first_[length] + ((bits - start_[length]) >> (16 - length));
    return symbols_[index < symbols_.size() ? index : 0];
  }

  struct QuickEntry {
    std::uint16_t symbol;
    std::uint8_t length;
  };

  unsigned quickBits_ = 10;
  std::uint32_t quickLimit_ = 0;
  std::array<std::uint32_t, kMaxBits + 1> limit_{};  // left-aligned end of each length's codes
  std::array<std::uint32_t, kMaxBits + 1> start_{};  // left-aligned first code of each length
  std::array<std::uint32_t, kMaxBits + 1> first_{};  // index in symbols_ of each length's first code
  std::vector<std::uint16_t> symbols_;               // sorted by code
  std::vector<QuickEntry> quick_;
};

}  // namespace zi::unrar
