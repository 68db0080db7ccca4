// RarOldFormatTests.cpp — RAR 1.5 and 2.0 data beyond the two real archives: real packed data split
// over volumes, and hand-made RAR 2.0 streams for the multimedia mode, solid streams and damage.
//
// The hand-made streams use flat codes (every symbol of a table the same length),
// so a symbol's code is its number: main symbols 9 bits, distance slots 6, repeat lengths 5.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/DecoderStreams.h"
#include "tests/support/RarApiDriver.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Sha256.h"
#include "tests/support/TempFolder.h"
#include "unrar/archive/ArchiveReader.h"
#include "unrar/base/ByteSource.h"
#include "unrar/crypto/KeyRing.h"
#include "unrar/decode/DecoderFactory.h"
#include "unrar/decode/rar20/Rar20Decoder.h"

namespace zi::unrar {
namespace {

namespace fs = std::filesystem;
using test::BitWriter;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// ---- real packed data across volumes ----

struct SplitCase {
  const char* archive;
  std::size_t headerOffset;  // of the entry's file header in the real archive
  const char* path;          // in the manifest
};

class OldFormatVolumes : public ::testing::TestWithParam<SplitCase> {};

// The real entry's packed bytes in three parts, in three volumes with old naming:
// each part but the last carries the CRC of its own bytes, the last the file's.
TEST_P(OldFormatVolumes, APackedFileSplitOverThreeVolumesExtractsExactly) {
  const SplitCase& c = GetParam();
  const std::string real = ReadFile(std::string(RAR_OLD_TESTDATA_DIR) + "/" + c.archive);
  ASSERT_GT(real.size(), c.headerOffset + 32);
  const std::size_t headerSize = Le(real, c.headerOffset + 5, 2);
  const std::size_t packSize = Le(real, c.headerOffset + 7, 4);
  const std::uint32_t unpSize = Le(real, c.headerOffset + 11, 4);
  const std::uint32_t crc = Le(real, c.headerOffset + 16, 4);
  const auto unpVer = static_cast<std::uint8_t>(real[c.headerOffset + 24]);
  const auto method = static_cast<std::uint8_t>(real[c.headerOffset + 25]);
  const std::string name = real.substr(c.headerOffset + 32, Le(real, c.headerOffset + 26, 2));
  const std::string packed = real.substr(c.headerOffset + headerSize, packSize);
  ASSERT_EQ(packed.size(), packSize);

  const std::size_t third = packSize / 3;
  const std::string pieces[] = {packed.substr(0, third), packed.substr(third, third), packed.substr(2 * third)};
  const std::uint16_t splitFlags[] = {0x02, 0x03, 0x01};
  std::vector<test::Rar4File> parts;
  for (int i = 0; i < 3; ++i) {
    test::Rar4File part(name, pieces[i], splitFlags[i]);
    part.unpVer = unpVer;
    part.method = method;
    part.unpSize = unpSize;
    if (i == 2) part.crc = crc;
    parts.push_back(part);
  }
  test::TempFolder temp;
  test::TempFolder::WriteBytes(temp.File("set.rar"), test::Rar4Archive({{parts[0]}, 0x0101, true}));
  test::TempFolder::WriteBytes(temp.File("set.r00"), test::Rar4Archive({{parts[1]}, 0x0001, true}));
  test::TempFolder::WriteBytes(temp.File("set.r01"), test::Rar4Archive({{parts[2]}, 0x0001, false}));

  const fs::path out = temp.Path() / "out";
  const test::ApiRun run = test::RunArchive(temp.File("set.rar"), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string());
  ASSERT_EQ(run.entries.size(), 1u);
  EXPECT_EQ(run.entries[0].processResult, 0);
  EXPECT_EQ(run.endResult, ERAR_END_ARCHIVE);
  std::string expected;
  for (const test::ManifestArchive& a : test::ReadRarManifest(RAR_OLD_TESTDATA_DIR)) {
    for (const test::ManifestRow& row : a.rows) {
      if (a.name == c.archive && row.path == c.path) expected = row.sha256;
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(test::Sha256Hex(test::TempFolder::ReadBytes((out / c.path).u16string())), expected);
}

INSTANTIATE_TEST_SUITE_P(RealData, OldFormatVolumes,
                         ::testing::Values(SplitCase{"Rar15.rar", 55, "EXE/TEST.EXE"},
                                           SplitCase{"Rar2.rar", 90, "exe/test.exe"}),
                         [](const auto& p) { return std::string(p.param.archive[3] == '1' ? "Rar15" : "Rar20"); });

// The real packed text of each archive, whole and cut short, straight through its decoder:
// whatever a cut stream delivers is a prefix of the text.
TEST(OldFormatDecoders, RealDataCutShortEndsWithADataError) {
  struct Case {
    const char* archive;
    std::size_t headerOffset;
    AlgorithmVersion version;
  };
  const std::string textSha = "4d581d93d369f6e1c9b295ff38d82dabd577f927dfaf0c35818c015c85e322d9";
  for (const Case& c :
       {Case{"Rar15.rar", 57610, AlgorithmVersion::Rar15}, Case{"Rar2.rar", 57479, AlgorithmVersion::Rar20}}) {
    SCOPED_TRACE(c.archive);
    const std::string real = ReadFile(std::string(RAR_OLD_TESTDATA_DIR) + "/" + c.archive);
    const std::string packed =
        real.substr(c.headerOffset + Le(real, c.headerOffset + 5, 2), Le(real, c.headerOffset + 7, 4));
    const std::uint32_t size = Le(real, c.headerOffset + 11, 4);
    const DecoderProperties p{c.version, 3, 64 << 10, false, size};
    std::string whole;
    for (const std::size_t kept : {packed.size(), packed.size() / 2}) {
      DecoderFactory decoders;
      test::MemoryInput in(
          std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(kept)));
      test::TextOutput out;
      const DecodeResult r = decoders.Decode(p, in, out);
      if (kept == packed.size()) {
        EXPECT_EQ(r, DecodeResult::Ok);
        EXPECT_EQ(test::Sha256Hex(out.text), textSha);
        whole = out.text;
      } else {
        EXPECT_EQ(r, DecodeResult::DataError);
        EXPECT_LT(out.text.size(), whole.size());
        EXPECT_EQ(out.text, whole.substr(0, out.text.size()));
      }
    }
  }
}

// ---- RAR 1.5 solid archives ----

class NoMoreVolumes : public VolumeProvider {
 public:
  std::unique_ptr<ByteSource> OpenVolume(String&) override { return nullptr; }
};

class NoPassword : public PasswordSource {
 public:
  std::optional<Password> AskPassword() override { return std::nullopt; }
};

// RAR 1.5 entries have no solid flag: the archive's makes every one continue the stream.
TEST(Rar15Solid, EntriesOfASolidArchiveContinueTheStream) {
  for (const std::uint16_t mainFlags : {std::uint16_t{0x0000}, std::uint16_t{0x0008}}) {
    test::Rar4File a("a.txt", "packed");
    a.unpVer = 15;
    a.method = 0x33;
    NoMoreVolumes volumes;
    NoPassword noPassword;
    KeyRing keys(noPassword);
    ArchiveReader reader(volumes, keys);
    const std::string bytes = test::Rar4Archive({{a, a}, mainFlags});
    ASSERT_EQ(reader.Open(u"solid.rar", std::make_unique<MemorySource>(bytes)), RarStatus::Success);
    for (int i = 0; i < 2; ++i) {
      Entry e;
      ASSERT_EQ(reader.NextEntry(e, false), RarStatus::Success);
      EXPECT_EQ(e.decoder.version, AlgorithmVersion::Rar15);
      EXPECT_EQ(e.decoder.solid, mainFlags != 0) << i;
    }
  }
}

// ---- hand-made RAR 2.0 streams ----

void LengthCode(BitWriter& w) {
  for (int i = 0; i < 19; ++i) w.Put(5, 4);  // each length symbol 5 bits long: its code is its number
}

void Lengths(BitWriter& w, int count, unsigned length) {
  for (int i = 0; i < count; ++i) w.Put(length, 5);
}

// An LZ table header with flat codes, lengths not relative to the previous table.
void LzTables(BitWriter& w) {
  w.Put(0, 2);
  LengthCode(w);
  Lengths(w, 298, 9);
  Lengths(w, 48, 6);
  Lengths(w, 28, 5);
}

// A multimedia table header: one flat 9-bit code of 257 symbols per channel.
void AudioTables(BitWriter& w, unsigned channels) {
  w.Put(2, 2);
  w.Put(channels - 1, 2);
  LengthCode(w);
  Lengths(w, static_cast<int>(257 * channels), 9);
}

void Literals(BitWriter& w, const std::string& text) {
  for (const char c : text) w.Put(static_cast<unsigned char>(c), 9);
}

// While a channel's weights are all still zero (its first 32 bytes) the
// prediction is the channel's last byte, so the coded error is last - next.
void AudioBytes(BitWriter& w, const std::string& text, unsigned channels, std::vector<std::uint8_t>& last) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t& previous = last[i % channels];
    const auto next = static_cast<std::uint8_t>(text[i]);
    w.Put(static_cast<std::uint8_t>(previous - next), 9);
    previous = next;
  }
}

constexpr unsigned kRepeatLast = 256;
constexpr unsigned kNewTables = 269;
constexpr unsigned kAudioNewTables = 256;

struct Decoded {
  DecodeResult result;
  std::string text;
};

Decoded Decode(Rar20Decoder& decoder, const BitWriter& w, std::uint64_t size, bool solid) {
  const DecoderProperties p{AlgorithmVersion::Rar20, 5, 1 << 20, solid, size};
  test::MemoryInput in(w.Bytes());
  test::TextOutput out;
  const DecodeResult r = decoder.Decode(p, in, out);
  return {r, out.text};
}

// LZ, then two interleaved audio channels, then LZ again repeating the last match.
TEST(Rar20Stream, LzAndMultimediaBlocksAlternateInOneEntry) {
  BitWriter w;
  LzTables(w);
  Literals(w, "ab");
  w.Put(270, 9);  // length slot 0: 3 bytes
  w.Put(1, 6);    // distance slot 1: distance 2
  w.Put(kNewTables, 9);
  AudioTables(w, 2);
  std::vector<std::uint8_t> last(2, 0);
  AudioBytes(w, "Hi!?", 2, last);
  w.Put(kAudioNewTables, 9);
  LzTables(w);
  Literals(w, ".");
  w.Put(kRepeatLast, 9);
  Rar20Decoder decoder;
  const Decoded d = Decode(decoder, w, 13, false);
  EXPECT_EQ(d.result, DecodeResult::Ok);
  EXPECT_EQ(d.text, "ababaHi!?.?.?");
}

// The first entry ends with a switch to multimedia codes that the second starts
// with; the third switches back and matches into the first.
TEST(Rar20Stream, SolidEntriesContinueWindowCodesAndPredictors) {
  BitWriter first;
  LzTables(first);
  Literals(first, "solid!");
  first.Put(kNewTables, 9);
  AudioTables(first, 1);
  BitWriter second;
  std::vector<std::uint8_t> last(1, 0);
  AudioBytes(second, "ok", 1, last);
  BitWriter third;
  AudioBytes(third, "?", 1, last);
  third.Put(kAudioNewTables, 9);
  LzTables(third);
  third.Put(270, 9);  // 3 bytes
  third.Put(5, 6);    // distance slot 5: 7 or 8
  third.Put(0, 1);    // 7: back to "lid"

  Rar20Decoder decoder;
  const Decoded a = Decode(decoder, first, 6, false);
  const Decoded b = Decode(decoder, second, 2, true);
  const Decoded c = Decode(decoder, third, 4, true);
  EXPECT_EQ(a.result, DecodeResult::Ok);
  EXPECT_EQ(a.text, "solid!");
  EXPECT_EQ(b.result, DecodeResult::Ok);
  EXPECT_EQ(b.text, "ok");
  EXPECT_EQ(c.result, DecodeResult::Ok);
  EXPECT_EQ(c.text, "?lid");

  // Not solid: the third entry's stream makes no sense on its own.
  Rar20Decoder fresh;
  EXPECT_NE(Decode(fresh, third, 4, false).text, "?lid");
}

TEST(Rar20Stream, DamagedStreamsEndWithADataError) {
  struct Case {
    const char* what;
    void (*write)(BitWriter&);
    std::uint64_t size;
  };
  const Case cases[] = {
      {"data ends before the declared size",
       [](BitWriter& w) {
         LzTables(w);
         Literals(w, "ab");
       },
       10},
      {"a repeat of a distance never set",
       [](BitWriter& w) {
         LzTables(w);
         w.Put(257, 9);
         w.Put(0, 5);
         Literals(w, "abcdefgh");
       },
       4},
      {"a length repeat before any length",
       [](BitWriter& w) {
         w.Put(0, 2);
         LengthCode(w);
         w.Put(16, 5);
         for (int i = 0; i < 64; ++i) w.Put(0, 8);
       },
       1},
  };
  for (const Case& c : cases) {
    BitWriter w;
    c.write(w);
    Rar20Decoder decoder;
    EXPECT_EQ(Decode(decoder, w, c.size, false).result, DecodeResult::DataError) << c.what;
  }
}

}  // namespace
}  // namespace zi::unrar
