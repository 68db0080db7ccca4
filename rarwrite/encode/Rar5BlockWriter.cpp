// Rar5BlockWriter.cpp — each block carries its own tables: counted from its tokens, then sent as run-length coded
// bit lengths through the 20-symbol length code.
#include "rarwrite/encode/Rar5BlockWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "rarwrite/encode/BitWriter.h"
#include "rarwrite/encode/HuffmanCode.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::rarwrite {
namespace {

using namespace unrar::rar5;

// Encodes a run of tokens as one complete compressed block. FitTables counts the symbols the
// tokens need, WriteTables and WriteSymbols fill one BitWriter, and the header goes out before the
// body but is made after it, since it holds the body's size. FitTables and WriteSymbols must agree
// on the symbols of each token: one written without being counted has a code of 0 bits and would
// vanish from the stream. Both use LengthSlot and DistanceSlot, which keeps them in step.
constexpr std::size_t kAllSymbols = kMainSymbols + kDistanceSymbols + kLowDistanceSymbols + kLengthSymbols;
constexpr unsigned kLengthCodeBits = 4;

// A length or distance split into a table symbol and the remainder, sent after it in the given
// number of bits.
struct Slot {
  unsigned slot = 0;
  unsigned bits = 0;
  std::uint64_t extra = 0;
};

// From 8 on the slot keeps the top three bits of v: 21 (binary 10101) gives slot 13 and 2 extra
// bits. A length below kMinCodedLength would wrap around.
Slot LengthSlot(std::uint32_t length) {
  const std::uint32_t v = length - kMinCodedLength;
  if (v < 8) return {v, 0, 0};
  const unsigned bits = static_cast<unsigned>(std::bit_width(v)) - 3;
  const unsigned slot = 4 * (bits + 1) + ((v >> bits) & 3);
  return {slot, bits, length - LengthSlotBase(slot)};
}

// Like LengthSlot, but keeping the top two bits: distance 101 makes v 100 (binary 1100100), which
// gives slot 13 and 5 extra bits. The distance must be at least 1.
Slot DistanceSlot(std::uint64_t distance) {
  const std::uint64_t v = distance - 1;
  if (v < 4) return {static_cast<unsigned>(v), 0, 0};
  const unsigned bits = static_cast<unsigned>(std::bit_width(v)) - 2;
  const unsigned slot = 2 * (bits + 1) + static_cast<unsigned>((v >> bits) & 1);
  return {slot, bits, distance - DistanceSlotBase(slot)};
}

// FitTables fills these by position, so the order of the members matters.
struct Tables {
  HuffmanCode main, distance, lowDistance, length;
};

Tables FitTables(std::span<const Token> tokens) {
  std::vector<std::uint32_t> main(kMainSymbols), distance(kDistanceSymbols), low(kLowDistanceSymbols),
      length(kLengthSymbols);
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Literal:
        ++main[t.value];
        break;
      case TokenKind::Filter:
        ++main[kSymbolFilter];
        break;
      case TokenKind::RepeatLast:
        ++main[kSymbolRepeatLast];
        break;
      case TokenKind::Cached:
        // A cached distance takes up the main symbol, so the length needs its own table; a new
        // match has its length slot within the main symbol.
        ++main[kSymbolCachedDistance + t.cache];
        ++length[LengthSlot(t.value).slot];
        break;
      case TokenKind::NewMatch: {
        ++main[kSymbolNewMatch + LengthSlot(t.value).slot];
        const Slot d = DistanceSlot(t.distance);
        ++distance[d.slot];
        // Must be the same test as in WriteSymbols, which sends a low-distance symbol only for
        // slots with this many extra bits.
        if (d.bits >= kLowDistanceBits) ++low[d.extra & 15];
        break;
      }
    }
  }
  return {HuffmanCode::FromCounts(main, kMaxCodeBits), HuffmanCode::FromCounts(distance, kMaxCodeBits),
          HuffmanCode::FromCounts(low, kMaxCodeBits), HuffmanCode::FromCounts(length, kMaxCodeBits)};
}

// The bit lengths as symbols of the length code: 0-15 as themselves, runs as repeats of the previous length or
// as zeros. Each pair: the symbol and its extra bits' value.
std::vector<std::pair<unsigned, unsigned>> RunLengthSymbols(const std::vector<std::uint8_t>& lengths) {
  std::vector<std::pair<unsigned, unsigned>> out;
  for (std::size_t i = 0; i < lengths.size();) {
    // Runs stop at 138, the most that 7 bits counting from 11 can express (11 + 127); what is left
    // starts a new run.
    std::size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == lengths[i] && run < 138) ++run;
    const auto n = static_cast<unsigned>(run);
    if (lengths[i] == 0 && run >= 3) {
      out.push_back(run <= 10 ? std::pair{kZerosShort, n - 3} : std::pair{kZerosLong, n - 11});
      i += run;
    } else if (i > 0 && lengths[i] == lengths[i - 1] && run >= 3) {
      // The first length of a run went out on its own, so the one before i is the value to repeat:
      // five 7s become a 7 and a short repeat with extra 1, for four more.
      out.push_back(run <= 10 ? std::pair{kRepeatPreviousShort, n - 3} : std::pair{kRepeatPreviousLong, n - 11});
      i += run;
    } else {
      out.push_back({lengths[i], 0});
      ++i;
    }
  }
  return out;
}

// The length code's own lengths: 4 bits each; 15 is followed by a count of zeros, where 0 means the length 15.
void WriteLengthCode(const std::vector<std::uint8_t>& lengths, BitWriter& bits) {
  for (std::size_t i = 0; i < lengths.size();) {
    std::size_t zeros = 0;
    while (i + zeros < lengths.size() && lengths[i + zeros] == 0 && zeros < 17) ++zeros;
    if (zeros >= 3) {
      bits.Put(kLengthCodeZeroRun, kLengthCodeBits);
      // At most 17 zeros make a count from 1 to 15, which leaves 0 free to mark a real length of
      // 15. Ten zeros are written as 15, then 8.
      bits.Put(static_cast<std::uint32_t>(zeros - 2), kLengthCodeBits);
      i += zeros;
      continue;
    }
    bits.Put(lengths[i], kLengthCodeBits);
    if (lengths[i] == kLengthCodeZeroRun) bits.Put(0, kLengthCodeBits);
    ++i;
  }
}

void WriteTables(const Tables& tables, BitWriter& bits) {
  std::vector<std::uint8_t> all;
  all.reserve(kAllSymbols);
  // The four tables form one list in this order, and a run may cross from one table into the next.
  for (const HuffmanCode* code : {&tables.main, &tables.distance, &tables.lowDistance, &tables.length}) {
    all.insert(all.end(), code->lengths.begin(), code->lengths.end());
  }
  const auto symbols = RunLengthSymbols(all);
  std::array<std::uint32_t, kLengthCodeSymbols> counts{};
  for (const auto& [symbol, extra] : symbols) ++counts[symbol];
  // The run-length symbols get a Huffman code of their own, whose lengths must go out first
  // because the symbols are written with it.
  const HuffmanCode lengthCode = HuffmanCode::FromCounts(counts, kMaxCodeBits);
  WriteLengthCode(lengthCode.lengths, bits);
  for (const auto& [symbol, extra] : symbols) {
    bits.Put(lengthCode.codes[symbol], lengthCode.lengths[symbol]);
    // The widths match the ranges in RunLengthSymbols: 3 bits for runs of 3 to 10, 7 bits for 11
    // to 138.
    if (symbol == kRepeatPreviousShort || symbol == kZerosShort) bits.Put(extra, 3);
    if (symbol == kRepeatPreviousLong || symbol == kZerosLong) bits.Put(extra, 7);
  }
}

void Put(const HuffmanCode& code, unsigned symbol, BitWriter& bits) {
  bits.Put(code.codes[symbol], code.lengths[symbol]);
}

// A number of 1 to 4 bytes: the count less one in 2 bits, then the bytes least significant first.
void PutFilterNumber(std::uint32_t value, BitWriter& bits) {
  // 0x12345 needs three bytes: a 2 in two bits, then 45, 23, 01.
  const unsigned bytes = value < 0x100 ? 1 : value < 0x10000 ? 2 : value < 0x1000000 ? 3 : 4;
  bits.Put(bytes - 1, 2);
  for (unsigned i = 0; i < bytes; ++i) bits.Put(value >> (8 * i), 8);
}

void PutExtra(std::uint64_t extra, unsigned count, BitWriter& bits) {
  // BitWriter takes at most 32 bits a call, so the upper part goes first and the two read as one
  // number.
  if (count > 32) {
    bits.Put(static_cast<std::uint32_t>(extra >> 32), count - 32);
    count = 32;
  }
  bits.Put(static_cast<std::uint32_t>(extra), count);
}

void WriteSymbols(std::span<const Token> tokens, const Tables& tables, BitWriter& bits) {
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Literal:
        Put(tables.main, t.value, bits);
        break;
      case TokenKind::Filter:
        Put(tables.main, kSymbolFilter, bits);
        PutFilterNumber(0, bits);  // the block starts where the record stands
        PutFilterNumber(t.value, bits);
        // A filter token uses its fields differently: value is the block's length, cache the
        // filter type and distance the channel count, 0 when the filter has none.
        bits.Put(t.cache, kFilterTypeBits);
        if (t.distance > 0) bits.Put(static_cast<std::uint32_t>(t.distance - 1), kDeltaChannelBits);
        break;
      case TokenKind::RepeatLast:
        Put(tables.main, kSymbolRepeatLast, bits);
        break;
      case TokenKind::Cached: {
        Put(tables.main, kSymbolCachedDistance + t.cache, bits);
        const Slot l = LengthSlot(t.value);
        Put(tables.length, l.slot, bits);
        bits.Put(static_cast<std::uint32_t>(l.extra), l.bits);
        break;
      }
      case TokenKind::NewMatch: {
        const Slot l = LengthSlot(t.value);
        Put(tables.main, kSymbolNewMatch + l.slot, bits);
        bits.Put(static_cast<std::uint32_t>(l.extra), l.bits);
        const Slot d = DistanceSlot(t.distance);
        Put(tables.distance, d.slot, bits);
        if (d.bits < kLowDistanceBits) {
          bits.Put(static_cast<std::uint32_t>(d.extra), d.bits);
        } else {
          // The upper extra bits go out plain and the lowest four through their own code: an extra
          // of 37 is sent as 2, then symbol 5.
          PutExtra(d.extra >> kLowDistanceBits, d.bits - kLowDistanceBits, bits);
          Put(tables.lowDistance, static_cast<unsigned>(d.extra & 15), bits);
        }
        break;
      }
    }
  }
}

// Flags: the bits used in the last byte less one, the size's byte count less one, last block, tables present.
// The check byte is the seed XOR the flags and the size's bytes.
void WriteHeader(std::uint64_t bitCount, std::size_t size, bool last, std::string& out) {
  // Three bytes are the most used here, so the body must stay below 16 MB.
  const unsigned sizeBytes = size < 0x100 ? 1 : size < 0x10000 ? 2 : 3;
  // 21 bits fill three bytes, the last with 21 - 16 = 5 bits, and the flags then store 4.
  const auto lastBits = static_cast<unsigned>(size == 0 ? 8 : bitCount - (size - 1) * 8);
  const unsigned flags =
      (lastBits - 1) | (sizeBytes - 1) << kBlockSizeBytesShift | (last ? kBlockFlagLast : 0) | kBlockFlagTables;
  unsigned check = kBlockCheckSeed ^ flags;
  out.push_back(static_cast<char>(flags));
  const std::size_t checkAt = out.size();
  // Holds the check byte's place, since its value is known only after the size bytes that follow
  // it.
  out.push_back(0);
  for (unsigned i = 0; i < sizeBytes; ++i) {
    out.push_back(static_cast<char>(size >> (8 * i)));
    check ^= (size >> (8 * i)) & 0xFF;
  }
  out[checkAt] = static_cast<char>(check);
}

}  // namespace

void WriteRar5Block(std::span<const Token> tokens, bool last, std::string& out) {
  const Tables tables = FitTables(tokens);
  BitWriter bits;
  WriteTables(tables, bits);
  WriteSymbols(tokens, tables, bits);
  // Read before Finish, which pads the last byte and moves the buffer out, so the count would be
  // lost afterwards.
  const std::uint64_t bitCount = bits.BitCount();
  const std::string body = bits.Finish();
  WriteHeader(bitCount, body.size(), last, out);
  out += body;
}

}  // namespace zi::rarwrite
