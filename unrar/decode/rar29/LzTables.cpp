// LzTables.cpp — a 20-symbol code for the code lengths, then the lengths of all four codes with run-length escapes.
#include "unrar/decode/rar29/LzTables.h"

#include "unrar/decode/common/CodeLengths.h"

namespace zi::unrar {
bool LzTables::Read(BitReader& in) {
  if (!in.Refilled()) return false;
  HuffmanTable lengthCode;
  if (!ReadLengthCode(in, lengthCode)) return false;

  std::array<std::uint8_t, kTotal> lengths{};
  if (!ReadCodeLengths(in, lengthCode, previous_, lengths) || in.Overrun()) return false;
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

}  // namespace zi::unrar
