// RarChecksumTests.cpp — CRC32 and BLAKE2sp against published and independently computed values.
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

#include "common/core/Crc32.h"
#include "unrar/checksum/Blake2sp.h"

namespace zi::unrar {
namespace {

// Writes the high half of each byte first and keeps leading zeros, so 0x0e gives "0e" and a
// 32-byte digest gives 64 characters.
std::string Hex(const Blake2sDigest& d) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : d) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

// 256 bytes 0..255, five times: long enough to use every leaf and a partial last block.
std::string Pattern() {
  // 5 * 256 = 1280 bytes: two full rounds of eight 64-byte leaf blocks (512 bytes each), then 256
  // bytes that reach only four leaves.
  std::string s;
  for (int r = 0; r < 5; ++r) {
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  }
  return s;
}

TEST(Crc32, MatchesTheCheckValueAndItsKnownSums) {
  EXPECT_EQ(Crc32::Of("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32::Of("", 0), 0u);
  const std::string pattern = Pattern();
  EXPECT_EQ(Crc32::Of(pattern.data(), pattern.size()), 0x1E7A6D24u);
}

TEST(Crc32, GivesTheSameSumWhateverTheChunking) {
  const std::string pattern = Pattern();
  // Sizes on and beside 16, plus some that do not divide 1280: with 17, 75 full chunks are
  // followed by one of 5 bytes, which std::min cuts to fit.
  for (const size_t chunk : {1u, 3u, 15u, 16u, 17u, 100u}) {
    Crc32 crc;
    for (size_t at = 0; at < pattern.size(); at += chunk)
      crc.Update(pattern.data() + at, std::min(chunk, pattern.size() - at));
    EXPECT_EQ(crc.Value(), Crc32::Of(pattern.data(), pattern.size())) << chunk;
  }
}

// Every path (tables, 128-bit and 512-bit carry-less folding) against zlib, at sizes around their block edges.
TEST(Crc32, AgreesWithZlibAtEverySizeAndOffset) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string data(3 << 20, '\0');
  for (char& c : data) c = static_cast<char>(random());
  for (const size_t size : {0u, 15u, 16u, 63u, 64u, 65u, 255u, 256u, 257u, 1000u, 4097u, 65536u + 48u, 3u << 20}) {
    // Odd offsets move the start of the data off its alignment.
    for (const size_t offset : {0u, 1u, 7u}) {
      // Skips only the 3 MB size at offsets 1 and 7, where it would run past the end of data.
      if (offset + size > data.size()) continue;
      const auto* p = reinterpret_cast<const Bytef*>(data.data() + offset);
      const auto expected = static_cast<std::uint32_t>(crc32(0L, p, static_cast<uInt>(size)));
      EXPECT_EQ(Crc32::Of(data.data() + offset, size), expected) << size << " at " << offset;
    }
  }
}

// Expected digests from a reference BLAKE2sp built on Python's hashlib.blake2s tree parameters.
TEST(Blake2sp, MatchesReferenceDigests) {
  const std::string pattern = Pattern();
  EXPECT_EQ(Hex(Blake2sp::Of("", 0)), "dd0e891776933f43c7d032b08a917e25741f8aa9a12c12e1cac8801500f2ca4f");
  EXPECT_EQ(Hex(Blake2sp::Of("abc", 3)), "70f75b58f1fecab821db43c88ad84edde5a52600616cd22517b7bb14d440a7d5");
  EXPECT_EQ(Hex(Blake2sp::Of(pattern.data(), pattern.size())),
            "f8643dbeacfcc98c1de662e35a800fd8dfc8a369ce62ed514e813e65728ed379");
}

TEST(Blake2sp, GivesTheSameDigestWhateverTheChunking) {
  const std::string pattern = Pattern();
  const Blake2sDigest whole = Blake2sp::Of(pattern.data(), pattern.size());
  // Sizes around one 64-byte block and around the 512 bytes that feed all eight leaves once; 513
  // splits the pattern into 513, 513 and 254.
  for (const size_t chunk : {1u, 63u, 64u, 65u, 512u, 513u}) {
    // A new object for each chunk size, because Update adds to the state; Final comes once, after
    // the last chunk.
    Blake2sp hash;
    for (size_t at = 0; at < pattern.size(); at += chunk)
      hash.Update(pattern.data() + at, std::min(chunk, pattern.size() - at));
    EXPECT_EQ(hash.Final(), whole) << chunk;
  }
}

}  // namespace
}  // namespace zi::unrar
