// PeChecksum.cpp — words summed sixteen bytes at a time (eight without SSE2) into a wide sum, folded once at the end;
// end-around-carry addition does not care when the carries are folded in. Taking bytes back
// adds the ones' complement of their sum, which is the same modulo 0xFFFF; the fold of a sum
// that is not zero lands on the same value in 1 to 0xFFFF either way.
#include "builder/core/pe/PeChecksum.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zi {
namespace {

std::uint64_t Fold(std::uint64_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return sum;
}

#if defined(__SSE2__)
// Sixteen bytes a step: the low and the high halves of four 32-bit lanes in two sums; each lane
// gains at most 2 * 0xFFFF a step, so 32768 steps stay below 2^32.
std::uint64_t EvenWordSum(const unsigned char*& bytes, std::size_t& size) {
  constexpr std::size_t kStepsPerFold = 32768;
  const __m128i low = _mm_set1_epi32(0xFFFF);
  std::uint64_t sum = 0;
  while (size >= 16) {
    const std::size_t steps = std::min<std::size_t>(size / 16, kStepsPerFold);
    __m128i lows = _mm_setzero_si128(), highs = _mm_setzero_si128();
    for (std::size_t i = 0; i < steps; ++i, bytes += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
      lows = _mm_add_epi32(lows, _mm_and_si128(v, low));
      highs = _mm_add_epi32(highs, _mm_srli_epi32(v, 16));
    }
    size -= steps * 16;
    alignas(16) std::uint32_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), lows);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes + 4), highs);
    for (const std::uint32_t lane : lanes) sum += lane;
  }
  return sum;
}
#else
// Each step adds two 16-bit words to each 32-bit lane: 16384 steps stay below 2^32.
std::uint64_t EvenWordSum(const unsigned char*& bytes, std::size_t& size) {
  constexpr std::uint64_t kLanes = 0x0000FFFF0000FFFF;
  constexpr std::size_t kStepsPerFold = 16384;
  std::uint64_t sum = 0;
  while (size >= 8) {
    const std::size_t steps = std::min<std::size_t>(size / 8, kStepsPerFold);
    std::uint64_t wide = 0;
    for (std::size_t i = 0; i < steps; ++i, bytes += 8) {
      std::uint64_t v = 0;
      std::memcpy(&v, bytes, 8);  // the build targets are little-endian
      wide += (v & kLanes) + ((v >> 16) & kLanes);
    }
    size -= steps * 8;
    sum += (wide & 0xFFFFFFFF) + (wide >> 32);
  }
  return sum;
}
#endif

// The sum of bytes at a file offset: a byte at an odd offset is a word's high half.
std::uint64_t WordSum(std::uint64_t offset, const unsigned char* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  if (size > 0 && (offset & 1) != 0) {
    sum += std::uint64_t{bytes[0]} << 8;
    ++bytes;
    --size;
  }
  sum += EvenWordSum(bytes, size);
  for (; size >= 2; bytes += 2, size -= 2) sum += bytes[0] | (std::uint64_t{bytes[1]} << 8);
  if (size == 1) sum += bytes[0];
  return sum;
}

const unsigned char* Bytes(const char* data) { return reinterpret_cast<const unsigned char*>(data); }

}  // namespace

void PeChecksum::Add(const char* data, std::size_t size) {
  AddAt(end_, data, size);
  end_ += size;
}

void PeChecksum::AddAt(std::uint64_t offset, const char* data, std::size_t size) {
  sum_ += WordSum(offset, Bytes(data), size);
}

// Moved by an odd offset, every byte changes halves: the folded sum's bytes swap.
void PeChecksum::MergeAt(std::uint64_t offset, const PeChecksum& part) {
  const std::uint64_t folded = Fold(part.sum_);
  sum_ += (offset & 1) == 0 ? folded : ((folded & 0xFF) << 8) | (folded >> 8);
}

void PeChecksum::RemoveAt(std::uint64_t offset, const char* data, std::size_t size) {
  sum_ += 0xFFFF - Fold(WordSum(offset, Bytes(data), size));
}

std::uint32_t PeChecksum::Value() const { return static_cast<std::uint32_t>(Fold(sum_) + end_); }

}  // namespace zi
