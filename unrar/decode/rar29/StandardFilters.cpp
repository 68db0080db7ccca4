// StandardFilters.cpp — x86 call addresses, Itanium branch bundles, and delta coders for tables, images and sound.
#include "unrar/decode/rar29/StandardFilters.h"

#include <cstdlib>

#include "common/core/Crc32.h"
#include "common/core/LittleEndian.h"
#include "unrar/decode/common/DeltaFilter.h"
#include "unrar/decode/common/X86Filter.h"

namespace zi::unrar {
namespace {

struct Fingerprint {
  std::size_t length;
  std::uint32_t crc;
  StandardFilter filter;
};

constexpr Fingerprint kFingerprints[] = {
    {53, 0xAD576887, StandardFilter::E8},       {57, 0x3CD7E57E, StandardFilter::E8E9},
    {120, 0x3769893F, StandardFilter::Itanium}, {29, 0x0E06077D, StandardFilter::Delta},
    {149, 0x1C2C5DC8, StandardFilter::Rgb},     {216, 0xBC85E701, StandardFilter::Audio},
};

constexpr std::uint32_t kMaxChannels = 1024;
constexpr std::uint32_t kMaxAudioChannels = 128;

// Relative call (and jump) targets were made absolute by the archiver; turned back here.
std::optional<std::span<std::uint8_t>> X86(std::span<std::uint8_t> memory, std::uint32_t size, std::uint32_t offset,
                                           bool jumpsToo) {
  if (size > kFilterMemorySize || size < 4) return std::nullopt;
  UndoX86Branches(memory.first(size), offset, jumpsToo, 0xFFFFFFFFu);
  return memory.first(size);
}

std::uint32_t ItaniumBits(const std::uint8_t* data, unsigned bitPos, unsigned count) {
  const std::uint32_t word = Load32Le(data + bitPos / 8) >> (bitPos & 7);
  return word & (0xFFFFFFFFu >> (32 - count));
}

void SetItaniumBits(std::uint8_t* data, std::uint32_t value, unsigned bitPos, unsigned count) {
  std::uint8_t* p = data + bitPos / 8;
  const unsigned shift = bitPos & 7;
  std::uint32_t keep = ~((0xFFFFFFFFu >> (32 - count)) << shift);
  value <<= shift;
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<std::uint8_t>((p[i] & keep) | value);
    keep = (keep >> 8) | 0xFF000000u;
    value >>= 8;
  }
}

// Branch targets in the slots of 16-byte instruction bundles, by the bundle's template.
std::optional<std::span<std::uint8_t>> Itanium(std::span<std::uint8_t> memory, std::uint32_t size,
                                               std::uint32_t offset) {
  static constexpr std::uint8_t kSlotMasks[16] = {4, 4, 6, 6, 0, 0, 7, 7, 4, 4, 0, 0, 4, 4, 0, 0};
  if (size > kFilterMemorySize || size < 21) return std::nullopt;
  std::uint8_t* data = memory.data();
  offset >>= 4;
  for (std::uint32_t pos = 0; pos < size - 21; pos += 16, ++offset) {
    const int templ = (data[pos] & 0x1F) - 0x10;
    if (templ < 0) continue;
    const std::uint8_t mask = kSlotMasks[templ];
    for (unsigned slot = 0; slot <= 2; ++slot) {
      if (!(mask & (1u << slot))) continue;
      const unsigned start = slot * 41 + 5;
      if (ItaniumBits(data + pos, start + 37, 4) != 5) continue;
      const std::uint32_t target = ItaniumBits(data + pos, start + 13, 20);
      SetItaniumBits(data + pos, (target - offset) & 0xFFFFF, start + 13, 20);
    }
  }
  return memory.first(size);
}

// Each channel's bytes were stored together as differences; interleaved again behind the block.
std::optional<std::span<std::uint8_t>> Delta(std::span<std::uint8_t> memory, std::uint32_t size,
                                             std::uint32_t channels) {
  if (size > kFilterMemorySize / 2 || channels > kMaxChannels || channels == 0) return std::nullopt;
  UndoDelta(memory.first(size), channels, memory.subspan(size, size));
  return memory.subspan(size, size);
}

std::uint32_t Paeth(std::uint32_t left, std::uint32_t upper, std::uint32_t upperLeft) {
  const std::uint32_t predicted = left + upper - upperLeft;
  const int pa = std::abs(static_cast<int>(predicted - left));
  const int pb = std::abs(static_cast<int>(predicted - upper));
  const int pc = std::abs(static_cast<int>(predicted - upperLeft));
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? upper : upperLeft;
}

// 24-bit pixels predicted from their neighbours, green added back to red and blue.
std::optional<std::span<std::uint8_t>> Rgb(std::span<std::uint8_t> memory, std::uint32_t size, std::uint32_t stride,
                                           std::uint32_t redPos) {
  const std::uint32_t width = stride - 3;
  if (size > kFilterMemorySize / 2 || size < 3 || width > size || redPos > 2) return std::nullopt;
  const std::uint8_t* src = memory.data();
  std::uint8_t* dest = memory.data() + size;
  for (std::uint32_t channel = 0; channel < 3; ++channel) {
    std::uint32_t prev = 0;
    for (std::uint32_t i = channel; i < size; i += 3) {
      std::uint32_t predicted = prev;
      if (i >= width + 3) predicted = Paeth(prev, dest[i - width], dest[i - width - 3]);
      prev = static_cast<std::uint8_t>(predicted - *src++);
      dest[i] = static_cast<std::uint8_t>(prev);
    }
  }
  for (std::uint32_t i = redPos; i + 2 < size; i += 3) {
    const std::uint8_t green = dest[i + 1];
    dest[i] = static_cast<std::uint8_t>(dest[i] + green);
    dest[i + 2] = static_cast<std::uint8_t>(dest[i + 2] + green);
  }
  return memory.subspan(size, size);
}

// One audio channel: an adaptive linear predictor whose three weights follow the smallest error sum.
void AudioChannel(const std::uint8_t*& src, std::uint8_t* dest, std::uint32_t size, std::uint32_t first,
                  std::uint32_t step) {
  std::uint32_t prevByte = 0;
  std::uint32_t prevDelta = 0;
  std::uint32_t dif[7] = {};
  int d1 = 0, d2 = 0, d3 = 0;
  int k1 = 0, k2 = 0, k3 = 0;
  for (std::uint32_t i = first, count = 0; i < size; i += step, ++count) {
    d3 = d2;
    d2 = static_cast<int>(prevDelta) - d1;
    d1 = static_cast<int>(prevDelta);
    std::uint32_t predicted = 8 * prevByte + static_cast<std::uint32_t>(k1 * d1 + k2 * d2 + k3 * d3);
    predicted = (predicted >> 3) & 0xFF;
    const std::uint32_t cur = *src++;
    predicted -= cur;
    dest[i] = static_cast<std::uint8_t>(predicted);
    prevDelta = static_cast<std::uint32_t>(static_cast<std::int8_t>(predicted - prevByte));
    prevByte = predicted;
    const int d = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int8_t>(cur)) << 3);
    const int errors[7] = {d, d - d1, d + d1, d - d2, d + d2, d - d3, d + d3};
    for (int j = 0; j < 7; ++j) dif[j] += static_cast<std::uint32_t>(std::abs(errors[j]));
    if ((count & 0x1F) != 0) continue;
    std::uint32_t minDif = dif[0];
    int best = 0;
    dif[0] = 0;
    for (int j = 1; j < 7; ++j) {
      if (dif[j] < minDif) {
        minDif = dif[j];
        best = j;
      }
      dif[j] = 0;
    }
    int* weights[3] = {&k1, &k2, &k3};
    if (best == 0) continue;
    int& k = *weights[(best - 1) / 2];
    if (best % 2 == 1 && k >= -16) --k;
    if (best % 2 == 0 && k < 16) ++k;
  }
}

std::optional<std::span<std::uint8_t>> Audio(std::span<std::uint8_t> memory, std::uint32_t size,
                                             std::uint32_t channels) {
  if (size > kFilterMemorySize / 2 || channels > kMaxAudioChannels || channels == 0) return std::nullopt;
  const std::uint8_t* src = memory.data();
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    AudioChannel(src, memory.data() + size, size, channel, channels);
  }
  return memory.subspan(size, size);
}

}  // namespace

std::optional<StandardFilter> IdentifyFilter(std::span<const std::uint8_t> code) {
  const std::uint32_t crc = Crc32::Of(code.data(), code.size());
  for (const Fingerprint& f : kFingerprints) {
    if (f.length == code.size() && f.crc == crc) return f.filter;
  }
  return std::nullopt;
}

std::optional<std::span<std::uint8_t>> RunFilter(StandardFilter filter, const FilterRegisters& r,
                                                 std::span<std::uint8_t> memory) {
  switch (filter) {
    case StandardFilter::E8:
      return X86(memory, r[4], r[6], false);
    case StandardFilter::E8E9:
      return X86(memory, r[4], r[6], true);
    case StandardFilter::Itanium:
      return Itanium(memory, r[4], r[6]);
    case StandardFilter::Delta:
      return Delta(memory, r[4], r[0]);
    case StandardFilter::Rgb:
      return Rgb(memory, r[4], r[0], r[1]);
    case StandardFilter::Audio:
      return Audio(memory, r[4], r[0]);
  }
  return std::nullopt;
}

}  // namespace zi::unrar
