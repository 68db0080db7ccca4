// Rar5Block.cpp — block headers carry a check byte; tables are bit lengths, run-length coded by a small code.
#include "Rar5Block.h"

#include <algorithm>
#include <array>

namespace zi::unrar {
namespace {

constexpr unsigned kFlagLastBlock = 0x40;
constexpr unsigned kFlagTables = 0x80;
constexpr std::uint8_t kHeaderCheckSeed = 0x5A;

constexpr std::size_t kLengthCodeSymbols = 20;
constexpr std::size_t kMainSymbols = 306;
constexpr std::size_t kDistanceSymbols = 64;
constexpr std::size_t kExtendedDistanceSymbols = 80;
constexpr std::size_t kLowDistanceSymbols = 16;
constexpr std::size_t kLengthSymbols = 44;
constexpr std::size_t kMaxTableLengths = kMainSymbols + kExtendedDistanceSymbols + kLowDistanceSymbols + kLengthSymbols;

constexpr unsigned kQuickBitsMain = 10;
constexpr unsigned kQuickBitsOther = 7;

// The bit lengths of the code that codes the table's bit lengths: 4 bits each,
// 15 followed by a count of zeros unless that count is 0.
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
  return code.Build(lengths, kQuickBitsOther);
}

// Symbols 16 and 17 repeat the previous length, 18 and 19 give zeros; the
// lower of each pair counts 3 to 10, the upper 11 to 138.
bool ReadLengths(BitReader& in, const HuffmanTable& code, std::span<std::uint8_t> lengths) {
  for (std::size_t i = 0; i < lengths.size();) {
    if (in.NeedsRefill() && !in.Refill()) return false;
    const unsigned symbol = code.Decode(in);
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint8_t>(symbol);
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

}  // namespace

bool ReadRar5BlockHeader(BitReader& in, Rar5BlockHeader& header) {
  in.AlignToByte();
  if (in.NeedsRefill() && !in.Refill()) return false;
  const std::uint32_t flags = in.Read(8);
  const std::uint32_t check = in.Read(8);
  const unsigned sizeBytes = ((flags >> 3) & 3) + 1;
  if (sizeBytes == 4) return false;
  std::uint32_t size = 0;
  std::uint32_t sum = kHeaderCheckSeed ^ flags;
  for (unsigned i = 0; i < sizeBytes; ++i) {
    const std::uint32_t byte = in.Read(8);
    size |= byte << (8 * i);
    sum ^= byte;
  }
  if ((sum & 0xFF) != check) return false;
  const unsigned lastByteBits = (flags & 7) + 1;
  const std::uint64_t start = in.BitPosition();
  header.endBit = size == 0 ? start : start + (std::uint64_t{size} - 1) * 8 + lastByteBits;
  header.last = (flags & kFlagLastBlock) != 0;
  header.hasTables = (flags & kFlagTables) != 0;
  return true;
}

bool ReadRar5Tables(BitReader& in, bool extendedDistances, Rar5Tables& tables) {
  if (in.NeedsRefill() && !in.Refill()) return false;
  HuffmanTable lengthCode;
  if (!ReadLengthCode(in, lengthCode)) return false;

  const std::size_t distanceSymbols = extendedDistances ? kExtendedDistanceSymbols : kDistanceSymbols;
  std::array<std::uint8_t, kMaxTableLengths> lengths{};
  const std::span<std::uint8_t> all(lengths.data(),
                                    kMainSymbols + distanceSymbols + kLowDistanceSymbols + kLengthSymbols);
  if (!ReadLengths(in, lengthCode, all)) return false;

  const auto main = all.subspan(0, kMainSymbols);
  const auto distance = all.subspan(kMainSymbols, distanceSymbols);
  const auto lowDistance = all.subspan(kMainSymbols + distanceSymbols, kLowDistanceSymbols);
  const auto length = all.subspan(kMainSymbols + distanceSymbols + kLowDistanceSymbols, kLengthSymbols);
  return tables.main.Build(main, kQuickBitsMain) && tables.distance.Build(distance, kQuickBitsOther) &&
         tables.lowDistance.Build(lowDistance, kQuickBitsOther) && tables.length.Build(length, kQuickBitsOther);
}

}  // namespace zi::unrar
