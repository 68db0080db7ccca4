// LzTables.cpp — a 20-symbol code for the code lengths, then the lengths of all four codes with run-length escapes.
#include "LzTables.h"

namespace zi::unrar {
namespace {

constexpr std::size_t kLengthSymbols = 20;

bool Refilled(BitReader& in) { return !in.NeedsRefill() || in.Refill(); }

}  // namespace

bool LzTables::Read(BitReader& in) {
  std::array<std::uint8_t, kLengthSymbols> codeLengths{};
  for (std::size_t i = 0; i < kLengthSymbols;) {
    if (!Refilled(in)) return false;
    const auto length = static_cast<std::uint8_t>(in.Read(4));
    if (length != 15) {
      codeLengths[i++] = length;
      continue;
    }
    const std::uint32_t zeros = in.Read(4);
    if (zeros == 0) {
      codeLengths[i++] = 15;
      continue;
    }
    for (std::uint32_t n = zeros + 2; n > 0 && i < kLengthSymbols; --n) codeLengths[i++] = 0;
  }
  HuffmanTable lengthCode;
  if (!lengthCode.Build(codeLengths)) return false;

  std::array<std::uint8_t, kTotal> lengths{};
  if (!ReadLengths(in, lengthCode, lengths)) return false;
  const std::span<const std::uint8_t> all(lengths);
  std::size_t at = 0;
  const auto next = [&](std::size_t n) {
    const auto part = all.subspan(at, n);
    at += n;
    return part;
  };
  if (!main.Build(next(kMainSymbols)) || !distance.Build(next(kDistanceSymbols)) ||
      !lowDistance.Build(next(kLowDistanceSymbols)) || !repeat.Build(next(kRepeatSymbols))) {
    return false;
  }
  previous_ = lengths;
  return true;
}

// Symbols 0-15 add to the previous block's length; 16 and 17 repeat the last length; 18 and 19 give zeros.
bool LzTables::ReadLengths(BitReader& in, const HuffmanTable& lengthCode,
                           std::array<std::uint8_t, kTotal>& lengths) const {
  for (std::size_t i = 0; i < kTotal;) {
    if (!Refilled(in)) return false;
    const unsigned symbol = lengthCode.Decode(in);
    if (symbol < 16) {
      lengths[i] = static_cast<std::uint8_t>((symbol + previous_[i]) & 0xF);
      ++i;
      continue;
    }
    const bool shortRun = symbol == 16 || symbol == 18;
    std::uint32_t count = shortRun ? in.Read(3) + 3 : in.Read(7) + 11;
    if (symbol < 18) {
      if (i == 0) return false;
      for (; count > 0 && i < kTotal; --count, ++i) lengths[i] = lengths[i - 1];
    } else {
      for (; count > 0 && i < kTotal; --count) lengths[i++] = 0;
    }
  }
  return !in.Overrun();
}

}  // namespace zi::unrar
