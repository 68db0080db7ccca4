// ZipChecksumTests.cpp — the folded CRC-32 against zlib's, at every length and alignment around its lanes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "common/core/Crc32.h"

namespace zi {
namespace {

TEST(ZipChecksum, FoldedSumIsZlibsForEveryLengthAlignmentAndStart) {
  std::mt19937 random(5);
  std::vector<unsigned char> bytes((1 << 16) + 64);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  // Around the 16-byte lane and the 64- and 256-byte steps, and long runs of whole steps with a rest.
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 600; ++n) lengths.push_back(n);
  for (const std::size_t n : {1000u, 4096u, 65535u, 65536u}) lengths.push_back(n);
  for (const std::size_t length : lengths) {
    for (const std::size_t offset : {0u, 1u, 7u, 13u}) {
      for (const std::uint32_t start : {0u, 0x1234ABCDu, 0xFFFFFFFFu}) {
        const unsigned char* data = bytes.data() + offset;
        EXPECT_EQ(UpdateCrc32(start, data, length), crc32_z(start, data, length))
            << "length " << length << ", offset " << offset << ", start " << start;
      }
    }
  }
}

TEST(ZipChecksum, SumsInPiecesAsInOne) {
  const std::string text = "The quick brown fox jumps over the lazy dog, again and again and again, to fill lanes.";
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  EXPECT_EQ(UpdateCrc32(0, reinterpret_cast<const unsigned char*>("123456789"), 9), 0xCBF43926u);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    EXPECT_EQ(UpdateCrc32(UpdateCrc32(0, data, cut), data + cut, text.size() - cut), UpdateCrc32(0, data, text.size()))
        << "cut at " << cut;
  }
}

}  // namespace
}  // namespace zi
