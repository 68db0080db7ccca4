// Rar20Tables.cpp — the header bits, the 19-symbol code of code lengths, and its run-length escapes.
#include "unrar/decode/rar20/Rar20Tables.h"

#include <algorithm>

namespace zi::unrar {
namespace {

constexpr std::size_t kLengthCodeSymbols = 19;
constexpr unsigned kLengthCodeQuickBits = 7;
constexpr std::size_t kLzSymbols =
    Rar20Tables::kMainSymbols + Rar20Tables::kDistanceSymbols + Rar20Tables::kRepeatSymbols;

}  // namespace

// One bit for multimedia, one to keep the previous lengths, two more for the
// channel count of a multimedia block.
bool Rar20Tables::Read(BitReader& in) {
  if (!in.Refilled()) return false;
  audio = in.Read(1) != 0;
  if (in.Read(1) == 0) ForgetPrevious();
  channels = audio ? in.Read(2) + 1 : 1;
  const std::size_t count = audio ? kAudioSymbols * channels : kLzSymbols;
  std::array<std::uint8_t, kAudioSymbols * kMaxChannels> lengths{};
  if (!ReadLengths(in, std::span(lengths).first(count)) || in.Overrun()) return false;
  if (!Build(std::span(lengths).first(count))) return false;
  std::copy_n(lengths.begin(), count, previous_.begin());
  return true;
}

// The length code's lengths are four bits each. Then symbols 0-15 add to the
// previous length modulo 16; 16 repeats the last length 3-6 times; 17 and 18
// give 3-10 and 11-138 zeros.
bool Rar20Tables::ReadLengths(BitReader& in, std::span<std::uint8_t> lengths) {
  std::array<std::uint8_t, kLengthCodeSymbols> codeLengths{};
  for (std::uint8_t& length : codeLengths) length = static_cast<std::uint8_t>(in.Read(4));
  HuffmanTable code;
  if (!code.Build(codeLengths, kLengthCodeQuickBits)) return false;
  for (std::size_t i = 0; i < lengths.size();) {
    if (!in.Refilled()) return false;
    const unsigned symbol = code.Decode(in);
    if (symbol < 16) {
      lengths[i] = static_cast<std::uint8_t>((symbol + previous_[i]) & 0xF);
      ++i;
      continue;
    }
    std::size_t run = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (i == 0) return false;
      run = in.Read(2) + 3;
      value = lengths[i - 1];
    } else {
      run = symbol == 17 ? in.Read(3) + 3 : in.Read(7) + 11;
    }
    const std::size_t end = std::min(lengths.size(), i + run);
    std::fill(lengths.begin() + static_cast<std::ptrdiff_t>(i), lengths.begin() + static_cast<std::ptrdiff_t>(end),
              value);
    i = end;
  }
  return true;
}

bool Rar20Tables::Build(std::span<const std::uint8_t> lengths) {
  if (audio) {
    for (unsigned c = 0; c < channels; ++c) {
      if (!audioCodes[c].Build(lengths.subspan(c * kAudioSymbols, kAudioSymbols))) return false;
    }
    return true;
  }
  return main.Build(lengths.first(kMainSymbols)) && distance.Build(lengths.subspan(kMainSymbols, kDistanceSymbols)) &&
         repeat.Build(lengths.subspan(kMainSymbols + kDistanceSymbols, kRepeatSymbols));
}

}  // namespace zi::unrar
