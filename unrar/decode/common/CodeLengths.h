// CodeLengths.h — how both RAR formats transmit the bit lengths of their codes:
// a 20-symbol code of its own, then the lengths in that code with run-length escapes.
#pragma once

#include <cstdint>
#include <span>

#include "unrar/decode/common/BitReader.h"
#include "unrar/decode/common/HuffmanTable.h"

namespace zi::unrar {

// Reads and builds the 20-symbol code that codes the lengths. The caller
// refills beforehand; the code takes at most 20 bytes.
bool ReadLengthCode(BitReader& in, HuffmanTable& code);

// Fills lengths through code. Symbols 0-15 add to previous (read as zeros when
// empty) modulo 16. False when the input fails or a repeat has nothing before it.
bool ReadCodeLengths(BitReader& in, const HuffmanTable& code, std::span<const std::uint8_t> previous,
                     std::span<std::uint8_t> lengths);

}  // namespace zi::unrar
