// RarWriterTests.cpp — archives of our writer read back: by our reader through its interface, by libarchive's
// bsdtar where it is installed, and streams decoded straight by our decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "rarwrite/archive/ArchiveWriter.h"
#include "rarwrite/archive/FileArchiveSink.h"
#include "rarwrite/command/RarCommand.h"
#include "rarwrite/command/RunRarCommand.h"
#include "rarwrite/encode/ForwardFilters.h"
#include "rarwrite/encode/Rar5Encoder.h"
#include "tests/fuzz/RarWriteFuzzHarness.h"
#include "tests/support/DecoderStreams.h"
#include "tests/support/RarApiDriver.h"
#include "tests/support/TempFolder.h"
#include "unrar/archive/RarFlags.h"
#include "unrar/decode/common/DeltaFilter.h"
#include "unrar/decode/common/X86Filter.h"
#include "unrar/decode/rar5/Rar5Decoder.h"
#include "unrar/format/Rar5Codes.h"

namespace zi {
namespace {

namespace fs = std::filesystem;
using rarwrite::ArchiveOptions;
using rarwrite::SourceEntry;

// The fixed seed gives the same bytes on every run, and bytes without a pattern are what no
// compressor can shrink.
std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Words drawn with skewed odds: compressible like prose, with matches at every distance.
std::string Prose(std::size_t size, std::uint32_t seed) {
  // Sixteen draws fall on fifteen words: index 15 is clamped to the last one, so "to " comes up
  // twice as often as any other. The final resize may cut a word to hit the exact size.
  static const char* const kWords[] = {"the ", "installer ", "copies ", "files ",    "into ",
                                       "a ",   "folder ",    "and ",    "writes ",   "keys ",
                                       "of ",  "registry ",  "\n",      "shortcut ", "to "};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += kWords[std::min<std::size_t>(random() % 16, std::size(kWords) - 1)];
  text.resize(size);
  return text;
}

// 16-bit stereo samples of two slow tones: what delta turns into small numbers.
std::string Sound(std::size_t samples) {
  std::string bytes;
  for (std::size_t i = 0; i < samples; ++i) {
    // The two channels alternate, two bytes each with the low byte first, so one step makes four
    // bytes and Sound(200'000) is 800'000 bytes long.
    for (const double f : {0.01, 0.013}) {
      const auto v = static_cast<std::int16_t>(12000 * std::sin(f * static_cast<double>(i)));
      bytes.push_back(static_cast<char>(v & 0xFF));
      bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
  }
  return bytes;
}

std::string ReadFile(const fs::path& path) { return test::TempFolder::ReadBytes(path.u16string()); }

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  test::TempFolder::WriteBytes(path.u16string(), bytes);
}

// Tests fill Source(), pack it with Pack into Archive() and compare what comes back. The entries
// returned by Pack are the reference for both ExpectListing and ExpectTree.
class WrittenArchive : public ::testing::Test {
 protected:
  test::TempFolder temp;
  fs::path Source() const { return temp.Path() / "src"; }
  fs::path Archive() const { return temp.Path() / "a.rar"; }

  std::vector<SourceEntry> Pack(const ArchiveOptions& options) {
    std::vector<SourceEntry> entries = rarwrite::FolderEntries(Source().u16string());
    // The stream is local, so the archive is closed when Pack returns and before a reader opens
    // it. A second Pack in the same test replaces the first archive.
    FileStream file(Archive().u16string(), OpenMode::Create);
    rarwrite::FileArchiveSink sink(file);
    rarwrite::WriteRar5Archive(entries, options, rarwrite::ReadEntryData, sink);
    return entries;
  }
  test::ApiRun ExtractOurs(const fs::path& out) {
    return test::RunArchive(Archive().u16string(), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string());
  }
  // Every entry back: folders as folders, files byte for byte.
  void ExpectTree(const std::vector<SourceEntry>& entries, const fs::path& out) {
    for (const SourceEntry& e : entries) {
      // Entry names are UTF-8; going through u8string keeps the path from being read in another
      // encoding.
      const fs::path back = out / fs::path(std::u8string(e.name.begin(), e.name.end()));
      if (e.folder) {
        EXPECT_TRUE(fs::is_directory(back)) << e.name;
      } else {
        // The reference is the source file as it is now, so a test must not change its sources
        // between packing and this check.
        EXPECT_EQ(ReadFile(back), ReadFile(e.path)) << e.name;
      }
    }
  }
  // The packed size of each entry, by name, as our reader lists it; every header checked against its source.
  std::map<std::string, std::uint64_t> ExpectListing(const std::vector<SourceEntry>& entries, const test::ApiRun& run) {
    EXPECT_FALSE(run.AnyError());
    std::map<std::string, std::uint64_t> packed;
    EXPECT_EQ(run.entries.size(), entries.size());
    // The smaller count bounds the loop, so a wrong number of entries is reported above without
    // reading past either list.
    for (std::size_t i = 0; i < std::min(run.entries.size(), entries.size()); ++i) {
      const test::ListedEntry& got = run.entries[i];
      EXPECT_EQ(got.name, entries[i].name);
      EXPECT_EQ(got.mtime, entries[i].mtime.Ticks()) << got.name;
      EXPECT_EQ(got.attributes, entries[i].attributes) << got.name;
      EXPECT_EQ(got.unpSize, entries[i].size) << got.name;
      EXPECT_EQ((got.flags & unrar::kEntryDirectory) != 0, entries[i].folder) << got.name;
      // Folders have no data and therefore no checksum.
      const auto hash = entries[i].folder ? unrar::HashType::None : unrar::HashType::Crc32;
      EXPECT_EQ(got.hashType, static_cast<unsigned>(hash)) << got.name;
      packed[got.name] = got.packSize;
    }
    return packed;
  }
};

// ---- entry kinds, levels, solid and filters ----

struct PackCase {
  const char* name;
  unsigned level;
  bool solid;
  // Cases that do not name a thread count run on one.
  unsigned threads = 1;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class EntryKinds : public WrittenArchive, public ::testing::WithParamInterface<PackCase> {
 protected:
  void SetUp() override {
    // The tree mixes data that packs well, data that does not pack at all, and entries without
    // content, so each case goes through very different blocks in one archive.
    WriteFile(Source() / "prose.txt", Prose(300'000, 1));
    WriteFile(Source() / "repeated prose.txt", Prose(300'000, 1));  // the same: solid packs it to almost nothing
    WriteFile(Source() / "random.bin", RandomBytes(1'500'000, 2));
    WriteFile(Source() / "sound.raw", Sound(200'000));
    WriteFile(Source() / "empty.txt", "");
    WriteFile(Source() / "tiny.txt", "x");
    fs::create_directories(Source() / "empty folder");
    // The running test program serves as real machine code, cut to three megabytes to keep the
    // test quick.
    WriteFile(Source() / "program", ReadFile("/proc/self/exe").substr(0, 3'000'000));
    // Long runs and matches at the longest coded length, with far distances past every length bonus.
    std::string far = RandomBytes(400'000, 3);
    // The right side is built while far still has 400'000 bytes. The result is 819'000 bytes long,
    // and its closing copy lies 419'000 bytes behind its original.
    far += std::string(10'000, 'z') + far.substr(1000, 9000) + far;
    WriteFile(Source() / "deep" / "far.bin", far);
    // Sets the time 1.2345678 seconds after that of "prose.txt", so that a lost fraction of a
    // second shows when the times are compared.
    fs::last_write_time(Source() / "tiny.txt", fs::file_time_type(std::chrono::nanoseconds(1'234'567'800)) +
                                                   (fs::last_write_time(Source() / "prose.txt") -
                                                    fs::file_time_type(std::chrono::nanoseconds(0))));
  }
};

TEST_P(EntryKinds, OurReaderExtractsEveryEntryExactly) {
  ArchiveOptions options;
  options.level = GetParam().level;
  options.solid = GetParam().solid;
  options.threads = GetParam().threads;
  const std::vector<SourceEntry> entries = Pack(options);
  const test::ApiRun run = ExtractOurs(temp.Path() / "out");
  const auto packed = ExpectListing(entries, run);
  ExpectTree(entries, temp.Path() / "out");
  // Stored entries share no dictionary, so the solid flag is expected only where something is
  // compressed.
  EXPECT_EQ((run.archiveFlags & unrar::kArchiveSolid) != 0, options.solid && options.level > 0);
  for (const SourceEntry& e : entries) {
    if (e.folder) continue;
    // The difference must be exactly zero, down to the resolution of the file clock.
    const auto times = fs::last_write_time(temp.Path() / "out" / e.name) - fs::last_write_time(e.path);
    EXPECT_EQ(times.count(), 0) << e.name;
  }
  // Stored data keeps its size, so the limits below make no sense for it.
  if (options.level == 0) return;
  // What packing is for: prose shrinks, random data does not grow much, a solid repeat costs under 2 %.
  EXPECT_LT(packed.at("prose.txt"), 300'000u / 3);
  // The allowance is one part in 500, here 3'000 bytes for 1'500'000.
  EXPECT_LT(packed.at("random.bin"), 1'500'000u + 1'500'000u / 500);
  if (options.solid) {
    EXPECT_LT(packed.at("repeated prose.txt"), 300'000u / 50);
  }
}

// A second, independent reader: a mistake shared by our writer and our reader would pass the test
// above but not this one.
TEST_P(EntryKinds, BsdtarExtractsEveryEntryExactly) {
  if (!fs::exists("/usr/bin/bsdtar")) GTEST_SKIP() << "libarchive-tools is not installed";
  ArchiveOptions options;
  options.level = GetParam().level;
  options.solid = GetParam().solid;
  const std::vector<SourceEntry> entries = Pack(options);
  const fs::path out = temp.Path() / "bsdtar";
  fs::create_directories(out);
  // The paths are quoted for the shell, and the error output is joined to the normal output so
  // that it appears in the test's log.
  const std::string command = "/usr/bin/bsdtar -xf '" + Archive().string() + "' -C '" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExpectTree(entries, out);
  // bsdtar sets whole seconds.
  const auto since = fs::last_write_time(out / "tiny.txt") - fs::last_write_time(Source() / "tiny.txt");
  EXPECT_LT(std::chrono::abs(since), std::chrono::seconds(1));
}

// The cases cover storing, the fastest, default and best levels, each compressed level also or
// only solid, and one run on three threads. The lambda puts the case's name into the test's name,
// where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Levels, EntryKinds,
                         ::testing::Values(PackCase{"Stored", 0, false}, PackCase{"Fastest", 1, false},
                                           PackCase{"Default", 3, false},
                                           PackCase{"DefaultOnThreeThreads", 3, false, 3},
                                           PackCase{"DefaultSolid", 3, true}, PackCase{"BestSolid", 5, true},
                                           PackCase{"FastestSolid", 1, true}),
                         [](const ::testing::TestParamInfo<PackCase>& c) { return std::string(c.param.name); });

// ---- names ----

TEST_F(WrittenArchive, NamesComeBackAsWritten) {
  // Deep nesting, letters outside ASCII, a character beyond the 16-bit range, a name of 204
  // characters, and dots and spaces in the middle of names.
  const std::vector<std::string> names = {
      "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/deep.txt",
      "Ünïcödé/日本語のファイル.txt",
      "emoji 😀 name.txt",
      std::string(200, 'L') + ".txt",
      "spaces and.dots. in name/file.with.many.dots",
      "empty/inside/nothing.dat",
  };
  // Each file contains its own name, so contents swapped between entries would be noticed.
  for (const std::string& name : names) WriteFile(Source() / fs::path(std::u8string(name.begin(), name.end())), name);
  WriteFile(Source() / "zero.txt", "");
  // A chain of folders with no file in it comes back only if empty folders have entries of their
  // own.
  fs::create_directories(Source() / "only" / "empty" / "folders");
  for (const unsigned level : {0u, 3u}) {
    ArchiveOptions options;
    options.level = level;
    const std::vector<SourceEntry> entries = Pack(options);
    // Each level extracts to a folder of its own; otherwise files from the first pass could
    // satisfy the checks of the second.
    const fs::path out = temp.Path() / ("out" + std::to_string(level));
    const test::ApiRun run = ExtractOurs(out);
    ExpectListing(entries, run);
    ExpectTree(entries, out);
    EXPECT_TRUE(fs::is_directory(out / "only" / "empty" / "folders"));
  }
}

// ---- the encoder's stream straight through our decoder ----

std::string DecodeStream(const std::string& packed, std::uint64_t dictionary, std::uint64_t size, bool solid,
                         unrar::Rar5Decoder& decoder) {
  // The decoder belongs to the caller, because a solid stream needs the window that the previous
  // call left in it. The bytes decoded so far are returned even if the result is not Ok.
  test::MemoryInput input(std::vector<std::uint8_t>(packed.begin(), packed.end()));
  test::TextOutput output;
  const unrar::DecoderProperties properties{unrar::AlgorithmVersion::Rar50, 3, dictionary, solid, size};
  EXPECT_EQ(decoder.Decode(properties, input, output), unrar::DecodeResult::Ok);
  return output.text;
}

// This is a view and not a copy: the string must outlive every use of the span.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Rar5Encoder, SolidEntriesMatchIntoTheOnesBeforeAndDecodeInTurn) {
  // Four megabytes hold all the entries together, 1'900'000 bytes, so the third can still reach
  // the first one, 1'200'000 bytes back.
  const std::uint64_t dictionary = std::uint64_t{4} << 20;
  rarwrite::Rar5Encoder encoder(rarwrite::kLevels[3], dictionary, 3'000'000);
  unrar::Rar5Decoder decoder;
  const std::vector<std::string> entries = {Prose(500'000, 5), RandomBytes(700'000, 6), Prose(500'000, 5),
                                            Sound(50'000)};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only the first entry starts afresh. Encoder and decoder must get the same flag and the same
    // order, or their histories would differ.
    const std::string packed = encoder.Encode(Bytes(entries[i]), i > 0);
    EXPECT_EQ(DecodeStream(packed, dictionary, entries[i].size(), i > 0, decoder), entries[i]) << i;
    // The third entry repeats the first, so half a megabyte shrinks to a few long matches.
    if (i == 2) {
      EXPECT_LT(packed.size(), 1000u);
    }
  }
}

TEST(Rar5Encoder, ReachesAcrossADictionaryOfSixteenMegabytes) {
  const std::uint64_t dictionary = std::uint64_t{16} << 20;
  const std::string head = RandomBytes(1'000'000, 8);
  // The closing copy lies 13'000'000 bytes behind its original, inside the window of 16'777'216
  // but beyond the reach of a smaller one.
  const std::string data = head + RandomBytes(12'000'000, 9) + head;
  rarwrite::Rar5Encoder encoder(rarwrite::kLevels[1], dictionary, data.size());
  const std::string packed = encoder.Encode(Bytes(data), false);
  // The random parts cannot shrink, so the saving has to come from the repeated million bytes, of
  // which at least 900'000 must disappear.
  EXPECT_LT(packed.size(), data.size() - 900'000);
  unrar::Rar5Decoder decoder;
  EXPECT_EQ(DecodeStream(packed, dictionary, data.size(), false, decoder), data);
}

TEST(Rar5Encoder, FuzzHarnessHoldsOnDataOfEveryKind) {
  const std::string program = ReadFile("/proc/self/exe").substr(0, 60'000);
  // The five-byte input covers data shorter than the usual matches, the run of one letter the
  // opposite extreme.
  for (const std::string& data : {Prose(60'000, 16), RandomBytes(60'000, 17), std::string(60'000, 'a'), Sound(15'000),
                                  program, RandomBytes(5, 18)}) {
    for (const char options : {'\x00', '\x01', '\x12', '\x23', '\x34'}) {
      // Options: the level, a planned window of 0 to 4 KB (smaller than the data), the parts.
      const std::string input = std::string{options, static_cast<char>(options & 0x0F), options, 0} + data;
      test::RunRarWriteFuzzInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
  }
}

// ---- filters: ours applied, the reader's undone ----

TEST(ForwardFilters, TheReadersFiltersUndoThemExactly) {
  // The size is large enough for the block to run past 0x1000000 when it starts at offset
  // 0xFFFF00, only 256 bytes below.
  std::string code = RandomBytes(3'000'000, 10);
  std::mt19937 random(12);
  // 0xE8 and 0xE9 are the x86 call and jump opcodes the filter looks for. Scattering them at
  // random also puts some close together and near the end.
  for (int i = 0; i < 200'000; ++i) code[random() % code.size()] = static_cast<char>(0xE8 + (random() & 1));
  for (const std::uint32_t offset : {0u, 5u, 0xFFFF00u, 0x1234567u}) {
    std::vector<std::uint8_t> block(code.begin(), code.end());
    rarwrite::ApplyX86Branches(block, offset);
    // Makes sure that the filter changed something; if it did nothing, the round trip would
    // succeed without proving anything.
    EXPECT_NE(block, std::vector<std::uint8_t>(code.begin(), code.end()));
    unrar::UndoX86Branches(block, offset, true, unrar::rar5::kX86PositionMask);
    EXPECT_EQ(block, std::vector<std::uint8_t>(code.begin(), code.end())) << offset;
  }
  // The data is 40'004 bytes long. Three and 32 channels do not divide that evenly, so some
  // channels are one byte longer than others.
  const std::string sound = Sound(10'001);
  for (const std::uint32_t channels : {1u, 3u, 4u, 32u}) {
    // Delta regroups the bytes by channel, so it writes to a second buffer instead of working in
    // place.
    std::vector<std::uint8_t> filtered(sound.size()), back(sound.size());
    rarwrite::ApplyDelta(Bytes(sound), channels, filtered);
    unrar::UndoDelta(filtered, channels, back);
    EXPECT_EQ(std::string(back.begin(), back.end()), sound) << channels;
  }
}

TEST(ForwardFilters, ChosenWhereTheyPay) {
  const std::string program = ReadFile("/proc/self/exe");
  const struct {
    const char* what;
    std::string data;
    // No value means that the data is best left unfiltered.
    std::optional<rarwrite::FilterKind> kind;
  } cases[] = {
      {"prose", Prose(200'000, 13), std::nullopt},
      {"random", RandomBytes(200'000, 14), std::nullopt},
      {"sound", Sound(100'000), rarwrite::FilterKind::Delta},
      {"this program", program, rarwrite::FilterKind::E8E9},
  };
  for (const auto& c : cases) {
    const auto segments = rarwrite::ChooseFilters(Bytes(c.data), unrar::rar5::kMaxFilterBlock);
    // Only the first segment's kind is compared; how many segments there are and where they end is
    // left open.
    EXPECT_EQ(segments.empty() ? std::nullopt : std::optional(segments[0].kind), c.kind) << c.what;
  }
}

// ---- zoltas-rar's command line ----

TEST(RarCommand, SwitchesAndNames) {
  // In the rejected cases the last three values are fillers, since the loop moves on before
  // comparing them.
  const struct {
    std::vector<std::string> args;
    bool ok;
    unsigned level;
    bool solid;
    std::uint64_t dictionary;
  } cases[] = {
      {{"a", "out.rar", "folder"}, true, 3, false, std::uint64_t{32} << 20},
      {{"a", "-m0", "out.rar", "folder"}, true, 0, false, std::uint64_t{32} << 20},
      {{"a", "-m5", "-s", "-md256m", "out.rar", "folder"}, true, 5, true, std::uint64_t{256} << 20},
      {{"a", "-md128k", "out.rar", "folder"}, true, 3, false, std::uint64_t{128} << 10},
      {{"a", "-md4g", "out.rar", "folder"}, true, 3, false, std::uint64_t{4} << 30},
      {{"a", "-m6", "out.rar", "folder"}, false, 0, false, 0},
      {{"a", "-md3m", "out.rar", "folder"}, false, 0, false, 0},
      {{"a", "-md64k", "out.rar", "folder"}, false, 0, false, 0},
      {{"a", "-md8g", "out.rar", "folder"}, false, 0, false, 0},
      {{"a", "out.rar"}, false, 0, false, 0},
      {{"x", "out.rar", "folder"}, false, 0, false, 0},
      {{}, false, 0, false, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = rarwrite::ParseRarCommand(c.args);
    // The parser returns either a command or something else in a variant, so a null pointer here
    // means that the arguments were refused.
    const auto* command = std::get_if<rarwrite::RarCommand>(&parsed);
    // An unexpected outcome ends the test here, before the pointer is used. The accepted sizes run
    // from 128k to 4g; 3m is refused for not being a power of two, 64k and 8g for lying outside.
    ASSERT_EQ(command != nullptr, c.ok) << ::testing::PrintToString(c.args);
    if (!command) continue;
    EXPECT_EQ(command->options.level, c.level);
    EXPECT_EQ(command->options.solid, c.solid);
    EXPECT_EQ(command->options.dictionary, c.dictionary);
    EXPECT_EQ(command->archive, "out.rar");
    EXPECT_EQ(command->folder, "folder");
  }
}

TEST_F(WrittenArchive, ZoltasRarLeavesItsOwnArchiveOutAndRemovesAFailedOne) {
  WriteFile(Source() / "a.txt", Prose(10'000, 15));
  // The archive sits in the very folder that is packed, and an older file of that name is already
  // there when the run starts.
  const std::string inside = (Source() / "packed.rar").string();
  WriteFile(inside, "an earlier archive");
  std::ostringstream out, err;
  ASSERT_EQ(rarwrite::RunRarCommand({"a", inside, Source().string()}, out, err), 0) << err.str();
  const test::ApiRun run = test::RunArchive(fs::path(inside).u16string(), RAR_OM_LIST, RAR_SKIP);
  // A single entry proves that the archive did not pack itself or its predecessor.
  ASSERT_EQ(run.entries.size(), 1u);
  EXPECT_EQ(run.entries[0].name, "a.txt");

  const std::string failed = (temp.Path() / "failed.rar").string();
  // The source folder does not exist, so the run fails with 1 and must leave no half-made archive
  // behind.
  EXPECT_EQ(rarwrite::RunRarCommand({"a", failed, (temp.Path() / "missing").string()}, out, err), 1);
  EXPECT_FALSE(fs::exists(failed));
  // An unknown level is a mistake in the command line and gives 2, to tell it from a failed run.
  EXPECT_EQ(rarwrite::RunRarCommand({"a", "-m9", failed, Source().string()}, out, err), 2);
}

}  // namespace
}  // namespace zi
