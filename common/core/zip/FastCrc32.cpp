// FastCrc32.cpp — 64-byte steps folded four 128-bit lanes at a time (256-byte steps, sixteen lanes
// in four 512-bit registers, where the processor multiplies 512-bit registers without carries), the
// last lane summed by zlib.
//
// Bytes are loaded as they come, so bit 0 of byte 0 is the highest power of x of a 128-bit
// lane (the reflected form of the ZIP CRC). A lane A = H·x^64 + L (H its first 8 bytes) that
// lies n bits before lane B folds into it as H·(x^(n+64) mod P) + L·(x^n mod P) + B, which has
// the same remainder. A carry-less product of two reflected 64-bit values comes out one power
// of x short in a 128-bit lane, so each constant below is x^(e-1) mod P, reflected into bits
// 63 down to 32.
#include "common/core/zip/FastCrc32.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define ZI_CRC32_FOLDING 1
#endif

namespace zi::zip {
namespace {

std::uint32_t ZlibCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

#ifdef ZI_CRC32_FOLDING

constexpr std::size_t kLane = 16;
constexpr std::size_t kLanes = 4;

bool CanFold() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_PCLMUL) != 0 && (edx & bit_SSE2) != 0;
}

__attribute__((target("xsave"))) unsigned long long EnabledRegisterState() {
  return static_cast<unsigned long long>(_xgetbv(0));
}

// The instructions, and the system saving the 512-bit registers (XCR0: SSE, AVX, opmask and
// both upper halves of the ZMM registers).
bool CanFoldWide() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & bit_OSXSAVE) == 0) return false;
  if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
  if ((ebx & bit_AVX512F) == 0 || (ecx & bit_VPCLMULQDQ) == 0) return false;
  constexpr unsigned long long kZmmState = 0xE6;
  return (EnabledRegisterState() & kZmmState) == kZmmState;
}

__attribute__((target("pclmul,sse2"))) __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
  const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x00);
  const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

__attribute__((target("pclmul,sse2"))) __m128i Load(const unsigned char* data) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// x^575 and x^511 fold across four lanes (512 bits), x^191 and x^127 across one, x^2111 and
// x^2047 across sixteen (2048 bits).
__attribute__((target("sse2"))) __m128i AcrossFour() {
  return _mm_set_epi64x(static_cast<long long>(0xCAD38E8F00000000ull), static_cast<long long>(0x653D982200000000ull));
}
__attribute__((target("sse2"))) __m128i AcrossOne() {
  return _mm_set_epi64x(static_cast<long long>(0x9BA54C6F00000000ull), static_cast<long long>(0x65673B4600000000ull));
}

// The last lane, with the whole 16-byte lanes from data to end folded in, and the rest summed by zlib.
__attribute__((target("pclmul,sse2"))) std::uint32_t Finish(__m128i last, const unsigned char* data,
                                                            const unsigned char* end, std::size_t rest) {
  for (; data != end; data += kLane) last = Fold(last, AcrossOne(), Load(data));
  // What is left has the remainder of the whole; summing it from a zero register gives the CRC.
  alignas(16) unsigned char lane[kLane];
  _mm_store_si128(reinterpret_cast<__m128i*>(lane), last);
  const std::uint32_t sum = ZlibCrc32(0xFFFFFFFFu, lane, kLane);
  return ZlibCrc32(sum, end, rest);
}

__attribute__((target("avx512f"))) __m512i InEveryLane(unsigned long long low, unsigned long long high) {
  const auto l = static_cast<long long>(low), h = static_cast<long long>(high);
  return _mm512_set_epi64(h, l, h, l, h, l, h, l);
}

__attribute__((target("avx512f,vpclmulqdq"))) __m512i FoldWide(__m512i lanes, __m512i constants, __m512i next) {
  const __m512i high = _mm512_clmulepi64_epi128(lanes, constants, 0x00);
  const __m512i low = _mm512_clmulepi64_epi128(lanes, constants, 0x11);
  return _mm512_xor_si512(_mm512_xor_si512(high, low), next);
}

// At least 256 bytes, in four 512-bit registers of four lanes each.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse2"))) std::uint32_t WideFoldedCrc32(std::uint32_t crc,
                                                                                       const unsigned char* data,
                                                                                       std::size_t size) {
  constexpr std::size_t kWide = 64, kRegisters = 4, kStep = kWide * kRegisters;
  const __m512i acrossSixteen = InEveryLane(0x7CC8E1E700000000ull, 0x03F9F86300000000ull);
  const __m512i acrossFour = InEveryLane(0x653D982200000000ull, 0xCAD38E8F00000000ull);
  const unsigned char* end = data + size / kLane * kLane;
  __m512i wide[kRegisters];
  for (std::size_t i = 0; i < kRegisters; ++i) wide[i] = _mm512_loadu_si512(data + i * kWide);
  const __m128i start = _mm_cvtsi32_si128(static_cast<int>(~crc));
  wide[0] = _mm512_xor_si512(wide[0], _mm512_inserti32x4(_mm512_setzero_si512(), start, 0));
  data += kStep;
  for (; end - data >= static_cast<std::ptrdiff_t>(kStep); data += kStep) {
    for (std::size_t i = 0; i < kRegisters; ++i) {
      wide[i] = FoldWide(wide[i], acrossSixteen, _mm512_loadu_si512(data + i * kWide));
    }
  }
  __m512i one = wide[0];
  for (std::size_t i = 1; i < kRegisters; ++i) one = FoldWide(one, acrossFour, wide[i]);
  alignas(64) unsigned char lanes[kWide];
  _mm512_store_si512(lanes, one);
  __m128i last = Load(lanes);
  for (std::size_t i = 1; i < kWide / kLane; ++i) last = Fold(last, AcrossOne(), Load(lanes + i * kLane));
  return Finish(last, data, end, size % kLane);
}

// At least 64 bytes; sums the whole 16-byte lanes and leaves the rest to zlib.
__attribute__((target("pclmul,sse2"))) std::uint32_t FoldedCrc32(std::uint32_t crc, const unsigned char* data,
                                                                 std::size_t size) {
  const __m128i acrossFour = AcrossFour();
  const __m128i acrossOne = AcrossOne();
  const unsigned char* end = data + size / kLane * kLane;
  __m128i lanes[kLanes];
  for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = Load(data + i * kLane);
  // The running sum, inverted as the CRC starts, enters as the message's first 32 bits.
  lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(~crc)));
  data += kLanes * kLane;
  for (; end - data >= static_cast<std::ptrdiff_t>(kLanes * kLane); data += kLanes * kLane) {
    for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = Fold(lanes[i], acrossFour, Load(data + i * kLane));
  }
  __m128i last = lanes[0];
  for (std::size_t i = 1; i < kLanes; ++i) last = Fold(last, acrossOne, lanes[i]);
  return Finish(last, data, end, size % kLane);
}

#endif

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size) {
#ifdef ZI_CRC32_FOLDING
  static const bool canFold = CanFold();
  static const bool canFoldWide = canFold && CanFoldWide();
  if (canFoldWide && size >= 16 * kLane) return WideFoldedCrc32(crc, data, size);
  if (canFold && size >= kLanes * kLane) return FoldedCrc32(crc, data, size);
#endif
  return ZlibCrc32(crc, data, size);
}

}  // namespace zi::zip
