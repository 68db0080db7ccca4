// CodeLengths.cpp — 4-bit lengths for the length code; run-length escapes for the lengths it codes.
#include "unrar/decode/common/CodeLengths.h"

#include <algorithm>
#include <array>

namespace zi::unrar {
namespace {

constexpr std::size_t kLengthCodeSymbols = 20;
constexpr unsigned kLengthCodeQuickBits = 7;

}  // namespace

// 4 bits each; 15 is followed by a count of zeros unless that count is 0.
bool ReadLengthCode(BitReader& in, HuffmanTable& code) {
  std::array<std::uint8_t, kLengthCodeSymbols> lengths{};
  for (std::size_t i = 0; i < lengths.size();) {
    const auto length = static_cast<std::uint8_t>(in.Read(4));
    if (length != 15) {
      lengths[i++] = length;
      continue;
    }
    const std::uint32_t zeros = in.Read(4);
    if (zeros == 0) {
      lengths[i++] = 15;
      continue;
    }
    i = std::min(lengths.size(), i + zeros + 2);
  }
  return code.Build(lengths, kLengthCodeQuickBits);
}

// Symbols 16 and 17 repeat the previous length, 18 and 19 give zeros; the
// lower of each pair counts 3 to 10, the upper 11 to 138.
bool ReadCodeLengths(BitReader& in, const HuffmanTable& code, std::span<const std::uint8_t> previous,
                     std::span<std::uint8_t> lengths) {
  for (std::size_t i = 0; i < lengths.size();) {
    if (!in.Refilled()) return false;
    const unsigned symbol = code.Decode(in);
    if (symbol < 16) {
      const unsigned base = previous.empty() ? 0 : previous[i];
      lengths[i++] = static_cast<std::uint8_t>((symbol + base) & 0xF);
      continue;
    }
    const bool shortRun = symbol == 16 || symbol == 18;
    const std::size_t run = shortRun ? in.Read(3) + 3 : in.Read(7) + 11;
    std::uint8_t value = 0;
    if (symbol < 18) {
      if (i == 0) return false;
      value = lengths[i - 1];
    }
    const std::size_t end = std::min(lengths.size(), i + run);
    std::fill(lengths.begin() + static_cast<std::ptrdiff_t>(i), lengths.begin() + static_cast<std::ptrdiff_t>(end),
              value);
    i = end;
  }
  return true;
}

}  // namespace zi::unrar
