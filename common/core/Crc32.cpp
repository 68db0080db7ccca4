// Crc32.cpp — CRC-32 by carry-less multiplication where the processor has it, by tables elsewhere.
//
// Folding (Intel, "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ"):
// four 128-bit lanes are multiplied forward by x^512 and combined with the next
// 64 bytes, then folded into one lane by x^128. The lane keeps the message's
// remainder, so its 16 bytes finish through the table with a zero start. Where the
// processor multiplies 512-bit registers without carries, sixteen lanes in four
// registers go forward by x^2048 first.
#include "common/core/Crc32.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define ZI_CRC32_CLMUL 1
#endif

namespace zi {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr std::size_t kSlices = 16;

using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
    t[0][i] = c;
  }
  for (std::size_t s = 1; s < kSlices; ++s) {
    for (std::uint32_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  }
  return t;
}

// Made at the first sum, not stored: 16 KiB less in every program that carries them, and every
// installer carries the runtime twice.
const Tables& SliceTables() {
  static const Tables tables = MakeTables();
  return tables;
}

std::uint32_t LoadLittle32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint32_t TableUpdate(std::uint32_t c, const unsigned char* p, std::size_t size) {
  const Tables& t = SliceTables();
  while (size >= kSlices) {
    const std::uint32_t a = LoadLittle32(p) ^ c;
    const std::uint32_t b = LoadLittle32(p + 4);
    const std::uint32_t d = LoadLittle32(p + 8);
    const std::uint32_t e = LoadLittle32(p + 12);
    c = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^ t[11][b & 0xFF] ^
        t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^ t[7][d & 0xFF] ^ t[6][(d >> 8) & 0xFF] ^
        t[5][(d >> 16) & 0xFF] ^ t[4][d >> 24] ^ t[3][e & 0xFF] ^ t[2][(e >> 8) & 0xFF] ^ t[1][(e >> 16) & 0xFF] ^
        t[0][e >> 24];
    p += kSlices;
    size -= kSlices;
  }
  while (size-- > 0) c = (c >> 8) ^ t[0][(c ^ *p++) & 0xFF];
  return c;
}

#ifdef ZI_CRC32_CLMUL

// Reflected x^(n) mod P, shifted left by one: the multipliers that move a lane n - 32 bits on.
constexpr std::uint64_t kFold512Low = 0x154442BD4;   // x^(4*128+32)
constexpr std::uint64_t kFold512High = 0x1C6E41596;  // x^(4*128-32)
constexpr std::uint64_t kFold128Low = 0x1751997D0;   // x^(128+32)
constexpr std::uint64_t kFold128High = 0x0CCAA009E;  // x^(128-32)
constexpr std::size_t kLaneBytes = 16;
constexpr std::size_t kBlockBytes = 4 * kLaneBytes;

__attribute__((target("pclmul,sse4.1"))) __m128i Fold(__m128i lane, __m128i multipliers) {
  return _mm_xor_si128(_mm_clmulepi64_si128(lane, multipliers, 0x00), _mm_clmulepi64_si128(lane, multipliers, 0x11));
}

__attribute__((target("pclmul,sse4.1"))) __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Consumes whole 16-byte lanes (at least 64 bytes); returns the register after them.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldUpdate(std::uint32_t c, const unsigned char*& p,
                                                                  std::size_t& size) {
  __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
  __m128i x1 = Load(p + 16), x2 = Load(p + 32), x3 = Load(p + 48);
  p += kBlockBytes;
  size -= kBlockBytes;
  const __m128i by512 = _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
  for (; size >= kBlockBytes; p += kBlockBytes, size -= kBlockBytes) {
    x0 = _mm_xor_si128(Fold(x0, by512), Load(p));
    x1 = _mm_xor_si128(Fold(x1, by512), Load(p + 16));
    x2 = _mm_xor_si128(Fold(x2, by512), Load(p + 32));
    x3 = _mm_xor_si128(Fold(x3, by512), Load(p + 48));
  }
  const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
  __m128i x = _mm_xor_si128(Fold(x0, by128), x1);
  x = _mm_xor_si128(Fold(x, by128), x2);
  x = _mm_xor_si128(Fold(x, by128), x3);
  for (; size >= kLaneBytes; p += kLaneBytes, size -= kLaneBytes) x = _mm_xor_si128(Fold(x, by128), Load(p));
  unsigned char lane[kLaneBytes];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lane), x);
  return TableUpdate(0, lane, sizeof lane);
}

constexpr std::uint64_t kFold2048Low = 0x11542778A;   // x^(16*128+32)
constexpr std::uint64_t kFold2048High = 0x1322D1430;  // x^(16*128-32)
constexpr std::size_t kWideBlockBytes = 4 * 64;

#define ZI_CLMUL512 __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1")))

ZI_CLMUL512 __m512i Fold512(__m512i lanes, __m512i multipliers) {
  return _mm512_xor_si512(_mm512_clmulepi64_epi128(lanes, multipliers, 0x00),
                          _mm512_clmulepi64_epi128(lanes, multipliers, 0x11));
}

ZI_CLMUL512 __m512i Load512(const unsigned char* p) { return _mm512_loadu_si512(p); }

ZI_CLMUL512 __m512i Broadcast(std::uint64_t low, std::uint64_t high) {
  const auto l = static_cast<long long>(low), h = static_cast<long long>(high);
  return _mm512_set_epi64(h, l, h, l, h, l, h, l);
}

// Sixteen lanes in four 512-bit registers, folded by x^2048; then down to one
// register by x^512 and to one lane by x^128. Consumes at least 256 bytes. The
// 512-bit values stay in registers, as they must: GCC for Windows would spill one
// to a stack slot aligned to 16 bytes only.
ZI_CLMUL512 std::uint32_t WideFoldUpdate(std::uint32_t c, const unsigned char*& p, std::size_t& size) {
  const __m512i start = _mm512_set_epi32(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<int>(c));
  __m512i z0 = _mm512_xor_si512(Load512(p), start);
  __m512i z1 = Load512(p + 64), z2 = Load512(p + 128), z3 = Load512(p + 192);
  p += kWideBlockBytes;
  size -= kWideBlockBytes;
  const __m512i by2048 = Broadcast(kFold2048Low, kFold2048High);
  for (; size >= kWideBlockBytes; p += kWideBlockBytes, size -= kWideBlockBytes) {
    z0 = _mm512_xor_si512(Fold512(z0, by2048), Load512(p));
    z1 = _mm512_xor_si512(Fold512(z1, by2048), Load512(p + 64));
    z2 = _mm512_xor_si512(Fold512(z2, by2048), Load512(p + 128));
    z3 = _mm512_xor_si512(Fold512(z3, by2048), Load512(p + 192));
  }
  const __m512i by512 = Broadcast(kFold512Low, kFold512High);
  __m512i z = _mm512_xor_si512(Fold512(z0, by512), z1);
  z = _mm512_xor_si512(Fold512(z, by512), z2);
  z = _mm512_xor_si512(Fold512(z, by512), z3);
  unsigned char four[4 * kLaneBytes];
  _mm512_storeu_si512(four, z);
  const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
  __m128i x = _mm_xor_si128(Fold(Load(four), by128), Load(four + 16));
  x = _mm_xor_si128(Fold(x, by128), Load(four + 32));
  x = _mm_xor_si128(Fold(x, by128), Load(four + 48));
  for (; size >= kLaneBytes; p += kLaneBytes, size -= kLaneBytes) x = _mm_xor_si128(Fold(x, by128), Load(p));
  unsigned char lane[kLaneBytes];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lane), x);
  return TableUpdate(0, lane, sizeof lane);
}

__attribute__((target("xsave"))) unsigned long long EnabledRegisterState() {
  return static_cast<unsigned long long>(_xgetbv(0));
}

// The instructions, and the system saving the 512-bit registers (XCR0: SSE, AVX, the opmask and
// both upper halves of the ZMM registers). Asked of the processor itself: the compiler's feature
// check would bring its whole processor model into every program.
bool HasWideCarrylessMultiply() {
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & bit_OSXSAVE) == 0) return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    if ((ebx & bit_AVX512F) == 0 || (ecx & bit_VPCLMULQDQ) == 0) return false;
    constexpr unsigned long long kZmmState = 0xE6;
    return (EnabledRegisterState() & kZmmState) == kZmmState;
  }();
  return has;
}

bool HasCarrylessMultiply() {
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_PCLMUL) != 0 && (ecx & bit_SSE4_1) != 0;
  }();
  return has;
}

#endif

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint32_t state = ~crc;
#ifdef ZI_CRC32_CLMUL
  if (size >= kWideBlockBytes && HasWideCarrylessMultiply()) state = WideFoldUpdate(state, p, size);
  if (size >= kBlockBytes && HasCarrylessMultiply()) state = FoldUpdate(state, p, size);
#endif
  return ~TableUpdate(state, p, size);
}

}  // namespace zi
