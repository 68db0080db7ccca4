// Rar20Tables.h — the Huffman codes of a RAR 2.0 block and the table header that transmits them.
//
// A block is either LZ (a main code of literals, repeats and lengths, a distance
// code, a code for the lengths of repeated distances) or multimedia (one code of
// prediction errors per audio channel, up to four).
#pragma once

#include <array>

#include "unrar/decode/common/HuffmanTable.h"

namespace zi::unrar {

class Rar20Tables {
 public:
  static constexpr std::size_t kMainSymbols = 298;  // literals, repeats, short matches, new tables, lengths
  static constexpr std::size_t kDistanceSymbols = 48;
  static constexpr std::size_t kRepeatSymbols = 28;
  static constexpr std::size_t kAudioSymbols = 257;  // 256 errors and new tables
  static constexpr std::size_t kMaxChannels = 4;

  // The lengths are sent as differences to the previous table's unless the header says otherwise.
  void ForgetPrevious() { previous_.fill(0); }
  // Reads a table header and the code lengths it announces; false when damaged.
  bool Read(BitReader& in);

  bool audio = false;
  unsigned channels = 1;
  HuffmanTable main;
  HuffmanTable distance;
  HuffmanTable repeat;
  std::array<HuffmanTable, kMaxChannels> audioCodes;

 private:
  bool ReadLengths(BitReader& in, std::span<std::uint8_t> lengths);
  bool Build(std::span<const std::uint8_t> lengths);

  std::array<std::uint8_t, kAudioSymbols * kMaxChannels> previous_{};
};

}  // namespace zi::unrar
