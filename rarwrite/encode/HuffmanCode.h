// HuffmanCode.h — length-limited Huffman code lengths from symbol counts, and the canonical codes RAR reads.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zi::rarwrite {

struct HuffmanCode {
  std::vector<std::uint8_t> lengths;  // 0 for a symbol never used
  std::vector<std::uint32_t> codes;   // in order of length, then of symbol

  // A lone used symbol gets a 1-bit code, so that every used symbol has one.
  static HuffmanCode FromCounts(std::span<const std::uint32_t> counts, unsigned maxBits);
};

}  // namespace zi::rarwrite
