// Rar5Block.cpp — block headers carry a check byte; tables are bit lengths, run-length coded by a small code.
#include "unrar/decode/rar5/Rar5Block.h"

#include <array>

#include "unrar/decode/common/CodeLengths.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::unrar {
namespace {

using namespace rar5;

constexpr std::size_t kMaxTableLengths = kMainSymbols + kExtendedDistanceSymbols + kLowDistanceSymbols + kLengthSymbols;

constexpr unsigned kQuickBitsMain = 10;
constexpr unsigned kQuickBitsOther = 7;

}  // namespace

bool ReadRar5BlockHeader(BitReader& in, Rar5BlockHeader& header) {
  in.AlignToByte();
  if (!in.Refilled()) return false;
  const std::uint32_t flags = in.Read(8);
  const std::uint32_t check = in.Read(8);
  const unsigned sizeBytes = ((flags >> kBlockSizeBytesShift) & 3) + 1;
  if (sizeBytes == 4) return false;
  std::uint32_t size = 0;
  std::uint32_t sum = kBlockCheckSeed ^ flags;
  for (unsigned i = 0; i < sizeBytes; ++i) {
    const std::uint32_t byte = in.Read(8);
    size |= byte << (8 * i);
    sum ^= byte;
  }
  if ((sum & 0xFF) != check) return false;
  const unsigned lastByteBits = (flags & kBlockLastBitsMask) + 1;
  const std::uint64_t start = in.BitPosition();
  header.endBit = size == 0 ? start : start + (std::uint64_t{size} - 1) * 8 + lastByteBits;
  header.last = (flags & kBlockFlagLast) != 0;
  header.hasTables = (flags & kBlockFlagTables) != 0;
  return true;
}

bool ReadRar5Tables(BitReader& in, bool extendedDistances, Rar5Tables& tables) {
  if (!in.Refilled()) return false;
  HuffmanTable lengthCode;
  if (!ReadLengthCode(in, lengthCode)) return false;

  const std::size_t distanceSymbols = extendedDistances ? kExtendedDistanceSymbols : kDistanceSymbols;
  std::array<std::uint8_t, kMaxTableLengths> lengths{};
  const std::span<std::uint8_t> all(lengths.data(),
                                    kMainSymbols + distanceSymbols + kLowDistanceSymbols + kLengthSymbols);
  if (!ReadCodeLengths(in, lengthCode, {}, all)) return false;

  const auto main = all.subspan(0, kMainSymbols);
  const auto distance = all.subspan(kMainSymbols, distanceSymbols);
  const auto lowDistance = all.subspan(kMainSymbols + distanceSymbols, kLowDistanceSymbols);
  const auto length = all.subspan(kMainSymbols + distanceSymbols + kLowDistanceSymbols, kLengthSymbols);
  return tables.main.Build(main, kQuickBitsMain) && tables.distance.Build(distance, kQuickBitsOther) &&
         tables.lowDistance.Build(lowDistance, kQuickBitsOther) && tables.length.Build(length, kQuickBitsOther);
}

}  // namespace zi::unrar
