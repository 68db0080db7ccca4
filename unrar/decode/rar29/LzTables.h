// LzTables.h — the four Huffman codes of a RAR 2.9 LZ block and how the block header transmits them.
#pragma once

#include <array>

#include "unrar/decode/common/HuffmanTable.h"

namespace zi::unrar {

class LzTables {
 public:
  static constexpr std::size_t kMainSymbols = 299;  // literals, end of block, filters, repeats, lengths
  static constexpr std::size_t kDistanceSymbols = 60;
  static constexpr std::size_t kLowDistanceSymbols = 17;  // the low 4 bits of long distances
  static constexpr std::size_t kRepeatSymbols = 28;       // lengths of repeated distances

  // The lengths are sent as differences to the previous block's unless the header says otherwise.
  void ForgetPrevious() { previous_.fill(0); }
  // Reads the code lengths (the header's flag bits are already consumed); false when damaged.
  bool Read(BitReader& in);

  HuffmanTable main;
  HuffmanTable distance;
  HuffmanTable lowDistance;
  HuffmanTable repeat;

 private:
  static constexpr std::size_t kTotal = kMainSymbols + kDistanceSymbols + kLowDistanceSymbols + kRepeatSymbols;

  std::array<std::uint8_t, kTotal> previous_{};
};

}  // namespace zi::unrar
