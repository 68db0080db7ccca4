// ForwardFilters.cpp — executables are recognised by their headers; delta is chosen where it lowers the bytes'
// order-0 entropy by a wide margin, as in sampled sound and uncompressed pictures.
#include "rarwrite/encode/ForwardFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/core/LittleEndian.h"
#include "unrar/format/Rar5Codes.h"

namespace zi::rarwrite {
namespace {

using unrar::rar5::kX86FileSize;
using unrar::rar5::kX86PositionMask;

// Picks the parts of an entry worth transforming and transforms them. ChooseFilters looks for an
// executable header at the start of the data; failing that, it has DeltaChannels measure each
// block. ApplyFilters then takes the segments and rewrites each range in place through
// ApplyX86Branches or ApplyDelta. The choice must be made on the untransformed bytes.
constexpr std::size_t kMinFiltered = 4096;
constexpr std::size_t kEntropySample = 256 * 1024;
constexpr std::uint32_t kMaxDeltaChannels = 4;
// Delta must take at least this share of the bits off; less rarely outweighs the matches it breaks.
constexpr double kDeltaGain = 0.8;

constexpr std::uint16_t kPeI386 = 0x014C, kPeAmd64 = 0x8664;
constexpr std::uint16_t kElfI386 = 3, kElfAmd64 = 62;

bool IsX86Executable(std::span<const std::uint8_t> d) {
  if (d.size() >= 0x40 && d[0] == 'M' && d[1] == 'Z') {
    const std::uint32_t pe = Load32Le(&d[0x3C]);
    // The signature and the machine number need six bytes from pe on. The size is at least 0x40
    // here, so the subtraction cannot wrap.
    if (pe > d.size() - 6 || std::memcmp(&d[pe], "PE\0\0", 4) != 0) return false;
    const std::uint16_t machine = Load16Le(&d[pe + 4]);
    return machine == kPeI386 || machine == kPeAmd64;
  }
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x
  // escape.
  if (d.size() >= 0x14 && std::memcmp(d.data(),
                                      "\x7F"
                                      "ELF",
                                      4) == 0) {
    const std::uint16_t machine = Load16Le(&d[0x12]);
    return machine == kElfI386 || machine == kElfAmd64;
  }
  return false;
}

double Entropy(const std::array<std::uint32_t, 256>& counts, std::size_t total) {
  double bits = 0;
  for (const std::uint32_t c : counts) {
    // Unused values are skipped, as the logarithm of 0 is not finite. Two values seen equally
    // often give 1 bit per byte.
    if (c > 0) bits -= c * std::log2(static_cast<double>(c) / static_cast<double>(total));
  }
  return bits / static_cast<double>(total);
}

// The channel count that pays for the sample, or 0.
std::uint32_t DeltaChannels(std::span<const std::uint8_t> sample) {
  std::array<std::uint32_t, 256> raw{};
  for (const std::uint8_t b : sample) ++raw[b];
  // Delta has to beat this reduced figure: at 5 bits per byte raw, the differences must stay below
  // 4.
  double best = Entropy(raw, sample.size()) * kDeltaGain;
  std::uint32_t chosen = 0;
  for (std::uint32_t channels = 1; channels <= kMaxDeltaChannels; ++channels) {
    std::array<std::uint32_t, 256> diffs{};
    for (std::size_t i = channels; i < sample.size(); ++i)
      ++diffs[static_cast<std::uint8_t>(sample[i - channels] - sample[i])];
    // The first channels bytes have no earlier byte to compare with, so the total is smaller by
    // that many.
    const double bits = Entropy(diffs, sample.size() - channels);
    // On a tie the smaller channel count stays.
    if (bits < best) {
      best = bits;
      chosen = channels;
    }
  }
  return chosen;
}

}  // namespace

std::vector<FilterSegment> ChooseFilters(std::span<const std::uint8_t> data, std::uint32_t maxBlock) {
  std::vector<FilterSegment> segments;
  if (data.size() < kMinFiltered) return segments;
  const bool x86 = IsX86Executable(data);
  // maxBlock must not be 0, or start would never advance.
  for (std::uint64_t start = 0; start < data.size(); start += maxBlock) {
    const auto length = static_cast<std::uint32_t>(std::min<std::uint64_t>(maxBlock, data.size() - start));
    if (x86) {
      segments.push_back({start, length, FilterKind::E8E9, 0});
      continue;
    }
    // A short last block goes without delta, while the blocks of an executable are listed whatever
    // their length.
    if (length < kMinFiltered) continue;
    const std::uint32_t channels = DeltaChannels(data.subspan(start, std::min<std::size_t>(length, kEntropySample)));
    if (channels != 0) segments.push_back({start, length, FilterKind::Delta, channels});
  }
  return segments;
}

// The decoder keeps an address where it falls outside the two ranges it rewrites, so relative targets outside
// [-position, file size) stay as they are.
void ApplyX86Branches(std::span<std::uint8_t> block, std::uint32_t fileOffset) {
  // The bound keeps the opcode and its four operand bytes inside the block; an operand cut off by
  // the block's end is left as it is.
  for (std::size_t i = 0; i + 4 < block.size();) {
    const std::uint8_t op = block[i++];
    if (op != 0xE8 && op != 0xE9) continue;
    // The position is that of the operand, not of the opcode, because i has already moved on.
    const auto at = static_cast<std::int64_t>((static_cast<std::uint32_t>(i) + fileOffset) & kX86PositionMask);
    const auto relative = static_cast<std::int64_t>(static_cast<std::int32_t>(Load32Le(&block[i])));
    if (relative >= -at && relative < kX86FileSize - at) {
      // At position 1000 a relative target of 500 is stored as 1500, and one of -200 as 800.
      Store32Le(&block[i], static_cast<std::uint32_t>(relative + at));
    } else if (relative >= kX86FileSize - at && relative < kX86FileSize) {
      // Here the sum would reach the file size, so a value from -at to -1 is stored instead; its
      // sign tells the decoder which case to undo.
      Store32Le(&block[i], static_cast<std::uint32_t>(relative - kX86FileSize));
    }
    // The operand is skipped even when it was kept, so that its bytes are not taken for opcodes.
    i += 4;
  }
}

void ApplyDelta(std::span<const std::uint8_t> in, std::uint32_t channels, std::span<std::uint8_t> out) {
  std::size_t k = 0;
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    std::uint8_t previous = 0;
    for (std::size_t i = channel; i < in.size(); i += channels) {
      // The earlier byte minus this one, modulo 256, each channel starting from 0: 10, 12, 15
      // become 246, 254, 253.
      out[k++] = static_cast<std::uint8_t>(previous - in[i]);
      previous = in[i];
    }
  }
}

void ApplyFilters(std::span<std::uint8_t> data, std::span<const FilterSegment> segments) {
  std::vector<std::uint8_t> scratch;
  for (const FilterSegment& s : segments) {
    const std::span<std::uint8_t> block = data.subspan(static_cast<std::size_t>(s.start), s.length);
    if (s.kind == FilterKind::E8E9) {
      ApplyX86Branches(block, static_cast<std::uint32_t>(s.start));
      continue;
    }
    // ApplyDelta regroups the bytes by channel, so writing over its own input would destroy bytes
    // it has yet to read.
    scratch.assign(block.begin(), block.end());
    ApplyDelta(scratch, s.channels, block);
  }
}

}  // namespace zi::rarwrite
