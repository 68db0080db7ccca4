// Rar5DecodeTests.cpp — RAR 5 data packed here: round trips beyond the corpus, damage, and dictionary bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/support/Rar5Compressor.h"
#include "tests/support/RarApiDriver.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Random chunks, each followed by copies of earlier stretches from distance back.
std::string RepeatsAt(std::size_t distance, std::size_t size) {
  std::string bytes = RandomBytes(distance, 7);
  std::mt19937 random(11);
  while (bytes.size() < size) {
    const std::size_t length = 4 + random() % 300;
    bytes += bytes.substr(bytes.size() - distance, length);
    bytes += RandomBytes(1 + random() % 8, static_cast<std::uint32_t>(bytes.size()));
  }
  bytes.resize(size);
  return bytes;
}

test::Rar5File Packed(const std::string& name, const std::string& data, unsigned algorithmVersion = 0) {
  test::Rar5File f{name, test::Rar5Compressor::Compress(data, algorithmVersion)};
  f.algorithmVersion = algorithmVersion;
  f.unpSize = data.size();
  f.crc = test::Crc32Of(data);
  f.method = 3;
  f.dictionaryPower = test::Rar5Compressor::kDictionaryPower;
  return f;
}

class Rar5Packed : public ::testing::Test {
 protected:
  test::TempFolder temp;
  fs::path Out() const { return temp.Path() / "out"; }
  test::ApiRun Extract(const std::vector<test::Rar5File>& files) {
    const String archive = temp.File("a.rar");
    test::TempFolder::WriteBytes(archive, test::Rar5Archive({files}));
    return test::RunArchive(archive, RAR_OM_EXTRACT, RAR_EXTRACT, Out().u16string());
  }
};

struct RoundTrip {
  const char* name;
  std::string data;
};

TEST_F(Rar5Packed, RoundTripsExtractExactly) {
  const std::vector<RoundTrip> cases = {
      {"literals.bin", RandomBytes(100000, 1)},    // no match at all, several blocks
      {"zeros.bin", std::string(3 << 20, '\0')},   // overlapping matches at distance 1
      {"near.bin", RepeatsAt(200, 1 << 20)},       // short distances
      {"medium.bin", RepeatsAt(0x3000, 1 << 20)},  // lengths one longer than coded
      {"far.bin", RepeatsAt(0x300000, 5 << 20)},   // distances beyond 256 KB, bits from the low-distance code
      {"text.txt", std::string(20000, 'a') + RepeatsAt(9, 70000)},  // many tokens per block
  };
  std::vector<test::Rar5File> files;
  for (const RoundTrip& c : cases) files.push_back(Packed(c.name, c.data));
  const test::ApiRun run = Extract(files);
  ASSERT_EQ(run.entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(run.entries[i].processResult, 0) << cases[i].name;
    EXPECT_EQ(test::TempFolder::ReadBytes((Out() / cases[i].name).u16string()) == cases[i].data, true) << cases[i].name;
  }
}

// Sixteen-bit stereo samples of two slow waves: what a DELTA filter of four channels is for.
std::string Samples(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const auto left = static_cast<std::uint16_t>(20000 + (i / 4) % 3000 * 7);
    const auto right = static_cast<std::uint16_t>(40000 - (i / 4) % 5000 * 3);
    bytes[i] = static_cast<char>(left), bytes[i + 1] = static_cast<char>(left >> 8);
    bytes[i + 2] = static_cast<char>(right), bytes[i + 3] = static_cast<char>(right >> 8);
  }
  return bytes;
}

// Filter blocks of 4 MB wait whole in the window before they are undone, also
// when the declared dictionary is far smaller; the last block is shorter.
TEST_F(Rar5Packed, DeltaFilteredBlocksUndoExactlyWhateverTheDictionary) {
  const std::string data = Samples((10 << 20) + 1234);
  std::vector<test::Rar5File> files;
  for (const std::uint64_t power : {0u, 5u}) {
    test::Rar5File f = Packed("samples" + std::to_string(power) + ".raw", data);
    f.data = test::Rar5Compressor::Compress(data, 0, 4);
    f.dictionaryPower = power;
    files.push_back(f);
  }
  const test::ApiRun run = Extract(files);
  ASSERT_EQ(run.entries.size(), files.size());
  for (const test::ListedEntry& e : run.entries) {
    EXPECT_EQ(e.processResult, 0) << e.name;
    EXPECT_TRUE(test::TempFolder::ReadBytes((Out() / e.name).u16string()) == data) << e.name;
  }
}

TEST_F(Rar5Packed, DamagedDataIsAnErrorAndLeavesNoFile) {
  const std::string data = RepeatsAt(5000, 300000);
  const std::string packed = test::Rar5Compressor::Compress(data);
  std::vector<test::Rar5File> files;
  for (const std::size_t cut : {std::size_t{3}, packed.size() / 2, packed.size() - 1}) {
    test::Rar5File f = Packed("cut" + std::to_string(cut), data);
    f.data = packed.substr(0, cut);
    files.push_back(f);
  }
  for (const std::size_t at : {std::size_t{1}, std::size_t{40}, packed.size() / 3}) {
    test::Rar5File f = Packed("flip" + std::to_string(at), data);
    f.data[at] = static_cast<char>(f.data[at] ^ 0x24);
    files.push_back(f);
  }
  const test::ApiRun run = Extract(files);
  ASSERT_EQ(run.entries.size(), files.size());
  for (const test::ListedEntry& e : run.entries) {
    EXPECT_NE(e.processResult, 0) << e.name;
    EXPECT_FALSE(fs::exists(Out() / e.name)) << e.name;
  }
}

// The declared dictionary bounds what may be needed, the data what is taken:
// the largest dictionaries each version can declare unpack a small entry; a
// RAR 5.0 entry declaring more than that version can have is refused.
TEST_F(Rar5Packed, DictionaryBoundsByAlgorithmVersion) {
  const std::string data = RepeatsAt(300, 50000);
  test::Rar5File rar5Largest = Packed("rar5_4gb.bin", data);
  rar5Largest.dictionaryPower = 15;
  test::Rar5File rar7Largest = Packed("rar7_64gb.bin", data, 1);
  rar7Largest.dictionaryPower = 19;
  test::Rar5File rar5TooLarge = Packed("rar5_8gb.bin", data);
  rar5TooLarge.dictionaryPower = 16;
  const test::ApiRun run = Extract({rar5Largest, rar7Largest, rar5TooLarge});
  ASSERT_EQ(run.entries.size(), 3u);
  EXPECT_EQ(run.entries[0].processResult, 0);
  EXPECT_EQ(run.entries[1].processResult, 0);
  EXPECT_EQ(run.entries[2].processResult, ERAR_LARGE_DICT);
  EXPECT_TRUE(test::TempFolder::ReadBytes((Out() / "rar7_64gb.bin").u16string()) == data);
  EXPECT_FALSE(fs::exists(Out() / "rar5_8gb.bin"));
}

}  // namespace
}  // namespace zi
