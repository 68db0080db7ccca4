// Rar5Codes.h — RAR 5 compressed data: block header flags, the four code tables, the main code's symbols and the
// length and distance slots, shared by the decoder and the encoder.
//
// A block: flags byte, check byte, size (1 to 3 bytes, little-endian), then size bytes of which the last holds
// (flags & 7) + 1 bits. With tables, the block opens with a 20-symbol length code (4 bits per length) and the
// lengths of the four tables in that code. Bits are packed most significant first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::unrar::rar5 {

inline constexpr unsigned kBlockLastBitsMask = 0x07;
inline constexpr unsigned kBlockSizeBytesShift = 3;
inline constexpr unsigned kBlockFlagLast = 0x40;
inline constexpr unsigned kBlockFlagTables = 0x80;
inline constexpr std::uint8_t kBlockCheckSeed = 0x5A;

inline constexpr std::size_t kLengthCodeSymbols = 20;
inline constexpr unsigned kLengthCodeZeroRun = 15;  // a length of 15 followed by a count of zeros (0: the length 15)
inline constexpr unsigned kRepeatPreviousShort = 16, kRepeatPreviousLong = 17;  // 3-10 and 11-138 times
inline constexpr unsigned kZerosShort = 18, kZerosLong = 19;
inline constexpr unsigned kMaxCodeBits = 15;

inline constexpr std::size_t kMainSymbols = 306;
inline constexpr std::size_t kDistanceSymbols = 64;
inline constexpr std::size_t kExtendedDistanceSymbols = 80;
inline constexpr std::size_t kLowDistanceSymbols = 16;
inline constexpr std::size_t kLengthSymbols = 44;

// The main code: 0-255 literals, then these.
inline constexpr unsigned kSymbolFilter = 256;
inline constexpr unsigned kSymbolRepeatLast = 257;
inline constexpr unsigned kSymbolCachedDistance = 258;  // to 261: the four last distances, newest first
inline constexpr unsigned kSymbolNewMatch = 262;        // plus the length slot
inline constexpr unsigned kCachedDistances = 4;

// New matches at long distances are longer than their coded length by one per bound passed.
inline constexpr std::uint64_t kLengthBonusBounds[] = {0x100, 0x2000, 0x40000};
constexpr unsigned LengthBonus(std::uint64_t distance) {
  unsigned bonus = 0;
  for (const std::uint64_t bound : kLengthBonusBounds) bonus += distance > bound ? 1u : 0u;
  return bonus;
}

// Length slots 0 to 7 are lengths 2 to 9; above, each four slots double the range.
inline constexpr std::uint32_t kMinCodedLength = 2;
constexpr unsigned LengthSlotBits(unsigned slot) { return slot < 8 ? 0 : slot / 4 - 1; }
constexpr std::uint32_t LengthSlotBase(unsigned slot) {
  return slot < 8 ? slot + kMinCodedLength : kMinCodedLength + ((4u | (slot & 3)) << LengthSlotBits(slot));
}
inline constexpr std::uint32_t kMaxCodedLength =
    LengthSlotBase(kLengthSymbols - 1) + (1u << LengthSlotBits(kLengthSymbols - 1)) - 1;

// Distance slots 0 to 3 are distances 1 to 4; above, each two slots double the range. Of four or more extra
// bits, the low four are coded with the low-distance code.
inline constexpr unsigned kLowDistanceBits = 4;
constexpr unsigned DistanceSlotBits(unsigned slot) { return slot < 4 ? 0 : slot / 2 - 1; }
constexpr std::uint64_t DistanceSlotBase(unsigned slot) {
  return slot < 4 ? slot + 1u : (std::uint64_t{2u | (slot & 1)} << DistanceSlotBits(slot)) + 1;
}

static_assert(kMaxCodedLength == 4097);
static_assert(DistanceSlotBase(63) == (std::uint64_t{3} << 30) + 1);

// Filter records (after kSymbolFilter): start offset and block length as numbers of 1 to 4 bytes (the count
// less one in 2 bits, then the bytes least significant first), the type in 3 bits, then for delta the channels
// less one in 5 bits.
inline constexpr unsigned kFilterTypeBits = 3;
inline constexpr unsigned kDeltaChannelBits = 5;
inline constexpr std::uint32_t kMaxFilterBlock = 0x400000;
// x86 call targets are made absolute within a file assumed to be 16 MB.
inline constexpr std::uint32_t kX86FileSize = 0x1000000;
inline constexpr std::uint32_t kX86PositionMask = kX86FileSize - 1;

}  // namespace zi::unrar::rar5
