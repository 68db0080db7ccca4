// RarReaderTests.cpp — crafted archives: names, volumes, stubs, passwords, damage and hostile sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/support/HostileRarNames.h"
#include "tests/support/RarApiDriver.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TimeZone.h"
#include "unrar/archive/EntryNames.h"
#include "unrar/archive/RarFlags.h"
#include "common/core/ArchiveTimes.h"
#include "unrar/archive/VolumeNames.h"
#include "unrar/extract/SafePath.h"

namespace zi {
namespace {

namespace fs = std::filesystem;
using test::Rar4Archive;
using test::Rar4File;
using test::Rar5Archive;
using test::Rar5File;
using test::Rar5Record;
using test::Vint;

// Each test gets its own temporary folder: the crafted archives lie directly in it and extraction
// goes to "out" below it. A name that climbs one level would therefore land beside the archives,
// where OutsideOut finds it.
class CraftedArchive : public ::testing::Test {
 protected:
  test::TempFolder temp;
  fs::path Out() const { return temp.Path() / "out"; }
  // The path is remembered in written_, so that OutsideOut does not take the test's own archives
  // for strays. Files created through WriteBytes directly are not remembered.
  String Write(const std::string& name, const std::string& bytes) {
    const String path = temp.File(name);
    test::TempFolder::WriteBytes(path, bytes);
    written_.insert(fs::path(path));
    return path;
  }
  // The run carries one result per entry as well as the open and end results, so a test can
  // require that one entry fails while its neighbours succeed.
  test::ApiRun Extract(const String& archive) {
    return test::RunArchive(archive, RAR_OM_EXTRACT, RAR_EXTRACT, Out().u16string());
  }
  // What exists in the test's folder besides the archives written and the destination.
  std::vector<std::string> OutsideOut() const {
    // Only the temporary folder's own level is listed. That is enough for "a/../../evil.txt",
    // which from "out" would resolve to "evil.txt" right here.
    std::vector<std::string> stray;
    for (const auto& item : fs::directory_iterator(temp.Path())) {
      if (item.path() != Out() && !written_.contains(item.path())) stray.push_back(item.path().string());
    }
    return stray;
  }

 private:
  std::set<fs::path> written_;
};

// ---- where entries may go ----

struct UnsafeName {
  const char* name;
};

// Each name runs as a test of its own, with a fresh folder, so one name's leftovers cannot hide or
// cause another's failure.
class UnsafeNames : public CraftedArchive, public ::testing::WithParamInterface<UnsafeName> {};

TEST_P(UnsafeNames, AreRefusedWithNothingWritten) {
  // The harmless second entry shows that a refusal costs only the entry concerned and that the
  // reader goes on from the right position.
  const String archive = Write("a.rar", Rar5Archive({{{GetParam().name, "payload"}, {"kept.txt", "kept"}}}));
  const test::ApiRun run = Extract(archive);
  // An assertion rather than an expectation, because the next lines index both entries.
  ASSERT_EQ(run.entries.size(), 2u);
  EXPECT_EQ(run.entries[0].processResult, ERAR_ECREATE);
  EXPECT_EQ(run.entries[1].processResult, 0);
  EXPECT_TRUE(OutsideOut().empty());
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "kept.txt").u16string()), "kept");
}

// The names climb with either slash, start at a root, a drive or a network share, name a stream,
// or leave no level at all, as "./." does. The last two have levels of dots and spaces, which
// Windows trims at the end of a name, so ".. " could turn into "..".
INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames,
                         ::testing::Values(UnsafeName{"../evil.txt"}, UnsafeName{"a/../../evil.txt"},
                                           UnsafeName{"/tmp/evil.txt"}, UnsafeName{"C:/evil.txt"},
                                           UnsafeName{"..\\evil.txt"}, UnsafeName{"\\\\server\\share\\evil.txt"},
                                           UnsafeName{"file.txt:stream"}, UnsafeName{"./."}, UnsafeName{".. /evil.txt"},
                                           UnsafeName{"a/.../evil.txt"}));

TEST(SafeRelativePath, KeepsLevelsAndDropsEmptyAndDotLevels) {
  // Results are joined with the platform's separator, so the expected paths are built with it
  // instead of a fixed slash.
  const String sep(1, kPathSeparator);
  EXPECT_EQ(unrar::SafeRelativePath(u"Docs/Readme.txt"), u"Docs" + sep + u"Readme.txt");
  // Both slashes separate levels: "a//./b\c" splits into a, an empty level, a dot level, b and c,
  // of which three remain.
  EXPECT_EQ(unrar::SafeRelativePath(u"a//./b\\c"), u"a" + sep + u"b" + sep + u"c");
  EXPECT_EQ(unrar::SafeRelativePath(u"a. /.b"), u"a. " + sep + u".b");
  // A climbing level refuses the whole path even where the result would stay inside: "a/.." is not
  // shortened to nothing. The same holds for a level of only dots and spaces, while "a. " above
  // passes because it has another character.
  EXPECT_FALSE(unrar::SafeRelativePath(u"a/.."));
  EXPECT_FALSE(unrar::SafeRelativePath(u"... /x"));
  EXPECT_FALSE(unrar::SafeRelativePath(u""));
}

// ---- device names and links already in the destination ----

std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    // Folders are left out and paths are relative with forward slashes, so the set compares
    // directly with names such as "sub/file.txt".
    if (!item.is_directory()) files.insert(fs::relative(item.path(), folder).generic_string());
  }
  return files;
}

// The listing reports every name as stored; the bytes land under the renamed name, and the
// copies whose source is "nul" read the "_nul" the archive wrote.
TEST_F(CraftedArchive, HostileNamesLandUnderSafeNamesOrAreRefused) {
  const std::vector<test::HostileName>& names = test::HostileNames();
  const test::ApiRun run = Extract(Write("a.rar", test::HostileNamesArchive()));
  // The archive holds the hostile names first and the reference entries after them; the second
  // loop relies on that order for its indexes.
  ASSERT_EQ(run.entries.size(), names.size() + std::size(test::kReferenceLandings));
  std::set<std::string> landed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const test::HostileName& n = names[i];
    SCOPED_TRACE(n.stored);
    // A null landsAs marks a name that has to be refused; there is no file to look for then.
    if (!n.landsAs) {
      EXPECT_EQ(run.entries[i].processResult, ERAR_ECREATE);
      continue;
    }
    EXPECT_EQ(run.entries[i].processResult, 0);
    EXPECT_EQ(run.entries[i].name, n.stored);
    // Every payload contains its own stored name, so two entries landing in each other's place
    // would show up here.
    EXPECT_EQ(test::TempFolder::ReadBytes((Out() / fs::u8path(n.landsAs)).u16string()), std::string("bytes of ") + n.stored);
    landed.insert(n.landsAs);
  }
  for (std::size_t i = 0; i < std::size(test::kReferenceLandings); ++i) {
    const char* landing = test::kReferenceLandings[i];
    EXPECT_EQ(run.entries[names.size() + i].processResult, 0) << landing;
    EXPECT_EQ(test::TempFolder::ReadBytes((Out() / fs::u8path(landing)).u16string()), test::kNulBytes) << landing;
    landed.insert(landing);
  }
  // Comparing whole sets catches files that are missing as well as files nobody expected,
  // including any left by a refused entry.
  EXPECT_EQ(FilesBelow(Out()), landed);
  EXPECT_TRUE(OutsideOut().empty());
}

// Links planted in the destination before the extraction: a folder link, a file link and a
// link on the way to a copy's source. Nothing goes through them; the links stay as they were.
TEST_F(CraftedArchive, NothingIsWrittenOrReadThroughALinkInTheDestination) {
  // The link targets lie outside the destination but inside the temporary folder, so a write
  // through a link stays observable and is removed with the folder.
  const fs::path elsewhere = temp.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  test::TempFolder::WriteBytes((elsewhere / "secret.txt").u16string(), "secret");
  test::TempFolder::WriteBytes((elsewhere / "target.txt").u16string(), "untouched");
  fs::create_directories(Out());
  fs::create_directory_symlink(elsewhere, Out() / "sub");
  fs::create_symlink(elsewhere / "target.txt", Out() / "file.txt");
  // A folder entry whose name is already taken by a link: the link must not be accepted as that
  // folder.
  Rar5File folder("sub");
  folder.directory = true;
  const String archive = Write("a.rar", Rar5Archive({{{"sub/file", "planted"},
                                                      {"sub/deeper/x", "planted"},
                                                      folder,
                                                      {"file.txt", "planted"},
                                                      test::Rar5Link("stolen.txt", 5, "sub/secret.txt", 6),
                                                      {"kept/kept.txt", "kept"}}}));
  const test::ApiRun run = Extract(archive);
  // In archive order: four entries fail because their place cannot be created, the copy fails
  // because its source is reached through a link, and the last one shows that extraction still
  // continues.
  const std::vector<int> expected = {ERAR_ECREATE, ERAR_ECREATE,     ERAR_ECREATE,
                                     ERAR_ECREATE, ERAR_EREFERENCE, 0};
  ASSERT_EQ(run.entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.entries[i].processResult, expected[i]) << run.entries[i].name;
  // The exact set proves that neither "file" nor "deeper" came into being behind the folder link;
  // the next line covers the file link, whose target would have kept its name but changed its
  // bytes.
  EXPECT_EQ(FilesBelow(elsewhere), (std::set<std::string>{"secret.txt", "target.txt"}));
  EXPECT_EQ(test::TempFolder::ReadBytes((elsewhere / "target.txt").u16string()), "untouched");
  EXPECT_TRUE(fs::is_symlink(Out() / "sub"));
  EXPECT_TRUE(fs::is_symlink(Out() / "file.txt"));
  // symlink_status looks at the name itself. A plain exists would follow a link and miss one whose
  // target is absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Out() / "stolen.txt")));
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "kept" / "kept.txt").u16string()), "kept");
}

// A caller's full output name is its own, but its last level comes from the entry's name.
TEST(SafeRelativePath, PutsAnUnderscoreBeforeEveryDeviceLevel) {
  const String sep(1, kPathSeparator);
  // The device check ignores case and looks only at the part before the first dot, so "con.tar.gz"
  // counts as "con".
  EXPECT_EQ(unrar::SafeRelativePath(u"NUL/con.tar.gz\\ok"), u"_NUL" + sep + u"_con.tar.gz" + sep + u"ok");
  // WithoutDeviceName changes the last level alone: "com1.txt" gets its underscore, while the
  // folder "aux" two lines below stays as the caller gave it.
  EXPECT_EQ(unrar::WithoutDeviceName(u"/out/com1.txt"), u"/out/_com1.txt");
  EXPECT_EQ(unrar::WithoutDeviceName(u"nul"), u"_nul");
  EXPECT_EQ(unrar::WithoutDeviceName(u"/aux/file.txt"), u"/aux/file.txt");
}

// ---- links ----

TEST_F(CraftedArchive, SymlinksAreListedButNeverMade) {
  // Redirection type 1 is a symbolic link. Its entry counts as processed with result 0, so a
  // caller does not see an error for a link that was left out.
  const String archive = Write("a.rar", Rar5Archive({{test::Rar5Link("link", 1, "/etc/passwd", 11)}}));
  const test::ApiRun run = Extract(archive);
  ASSERT_EQ(run.entries.size(), 1u);
  EXPECT_EQ(run.entries[0].redirType, 1u);
  EXPECT_EQ(run.entries[0].processResult, 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Out() / "link")));
}

TEST_F(CraftedArchive, HardLinksCopyTheirTargetOnlyFromInsideTheDestination) {
  // A real file sits where "../secret.txt" points, so the refusal below comes from the path
  // leaving the destination and not from a missing source.
  Write("secret.txt", "secret");
  // Type 4 names its target relative to the destination. The first copy works because "file.txt"
  // was extracted earlier in the same run; "missing.txt" never was.
  const String archive = Write("a.rar", Rar5Archive({{{"file.txt", "hello"},
                                                      test::Rar5Link("copy.txt", 4, "file.txt", 5),
                                                      test::Rar5Link("steal.txt", 4, "../secret.txt", 6),
                                                      test::Rar5Link("gone.txt", 4, "missing.txt", 1)}}));
  const test::ApiRun run = Extract(archive);
  ASSERT_EQ(run.entries.size(), 4u);
  EXPECT_EQ(run.entries[1].processResult, 0);
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "copy.txt").u16string()), "hello");
  EXPECT_EQ(run.entries[2].processResult, ERAR_EREFERENCE);
  EXPECT_EQ(run.entries[3].processResult, ERAR_EREFERENCE);
  EXPECT_FALSE(fs::exists(Out() / "steal.txt"));
  EXPECT_FALSE(fs::exists(Out() / "gone.txt"));
}

// ---- checksums and damage ----

TEST_F(CraftedArchive, ChecksumMismatchesGiveBadDataAndLeaveNoFile) {
  // Three kinds of damage, one per entry: a wrong CRC32, a wrong BLAKE2sp hash and data that ends
  // before the stated size.
  Rar5File badCrc{"crc.txt", "some bytes"};
  badCrc.crc = 0x12345678;
  Rar5File badBlake{"blake.txt", "other bytes"};
  // Without a CRC the hash record is the only thing that can reject this entry.
  badBlake.withCrc = false;
  // Extra record type 2 holds the hash kind, 0 for BLAKE2sp, followed by 32 digest bytes.
  badBlake.extra = Rar5Record(2, Vint(0) + std::string(32, '\x55'));
  Rar5File shortData{"short.txt", "four"};
  // The header promises five bytes and four are stored.
  shortData.unpSize = 5;
  const String archive = Write("a.rar", Rar5Archive({{badCrc, badBlake, shortData}}));
  const test::ApiRun run = Extract(archive);
  ASSERT_EQ(run.entries.size(), 3u);
  for (const auto& e : run.entries) EXPECT_EQ(e.processResult, ERAR_BAD_DATA) << e.name;
  // RAR_TEST takes no destination but has to run the same checks.
  EXPECT_TRUE(test::RunArchive(archive, RAR_OM_EXTRACT, RAR_TEST).AnyError());
  // The bytes are written before the checksum can be known, so a mismatch has to take the file
  // away again.
  EXPECT_FALSE(fs::exists(Out() / "crc.txt"));
  EXPECT_FALSE(fs::exists(Out() / "blake.txt"));
  EXPECT_FALSE(fs::exists(Out() / "short.txt"));
}

TEST_F(CraftedArchive, Blake2spHashedEntriesAreChecked) {
  Rar5File good{"good.txt", "abc"};
  // With the CRC left out, success depends on the digest alone; the test above shows that a wrong
  // one is rejected.
  good.withCrc = false;
  // The length is given because the digest contains a zero byte: without it the string would end
  // after 19 of the 32 bytes.
  const std::string digest(
      "\x70\xf7\x5b\x58\xf1\xfe\xca\xb8\x21\xdb\x43\xc8\x8a\xd8\x4e\xdd"
      "\xe5\xa5\x26\x00\x61\x6c\xd2\x25\x17\xb7\xbb\x14\xd4\x40\xa7\xd5",
      32);
  good.extra = Rar5Record(2, Vint(0) + digest);
  const test::ApiRun run = Extract(Write("a.rar", Rar5Archive({{good}})));
  ASSERT_EQ(run.entries.size(), 1u);
  EXPECT_EQ(run.entries[0].hashType, 2u);
  EXPECT_EQ(run.entries[0].processResult, 0);
}

TEST_F(CraftedArchive, HugeSizesAreNeverTrustedOrReserved) {
  Rar5File huge{"huge.bin", "tiny"};
  // The header claims 2^62 bytes, both packed and unpacked, while four follow. Reserving memory or
  // disk space by these numbers would fail or exhaust the machine.
  huge.unpSize = UINT64_C(1) << 62;
  huge.dataSize = UINT64_C(1) << 62;
  const String archive = Write("a.rar", Rar5Archive({{huge}, 0, 0, false, false}));
  const test::ApiRun run = Extract(archive);
  ASSERT_EQ(run.entries.size(), 1u);
  // The listing still reports the stated size unchanged; only the extraction finds out that the
  // data is not there.
  EXPECT_EQ(run.entries[0].unpSize, UINT64_C(1) << 62);
  EXPECT_NE(run.entries[0].processResult, 0);
  EXPECT_FALSE(fs::exists(Out() / "huge.bin"));
  EXPECT_NE(run.endResult, 0);
}

TEST_F(CraftedArchive, TruncationAndHeaderDamageAreErrors) {
  const std::string whole = Rar5Archive({{{"a.txt", "0123456789"}, {"b.txt", "abcdef"}}});
  std::string flipped = whole;
  flipped[whole.find("b.txt")] ^= 1;  // the header CRC no longer matches
  // The cut falls four bytes into the first file's ten. Its header is whole, so the entry is
  // listed, and the failure appears when its data runs out.
  const test::ApiRun cut = Extract(Write("cut.rar", whole.substr(0, whole.find("0123") + 4)));
  ASSERT_EQ(cut.entries.size(), 1u);
  EXPECT_EQ(cut.entries[0].processResult, ERAR_BAD_DATA);
  const test::ApiRun damaged = test::RunArchive(Write("flip.rar", flipped), RAR_OM_LIST, RAR_SKIP);
  // The intact first entry is still delivered; the damage is reported as the end result when the
  // second header is read, not as a normal end of archive.
  EXPECT_EQ(damaged.entries.size(), 1u);
  EXPECT_EQ(damaged.endResult, ERAR_BAD_DATA);
  // Two different failures on opening: a file that holds no signature, and a file that does not
  // exist.
  EXPECT_EQ(test::RunArchive(Write("none.rar", "not an archive"), RAR_OM_LIST, RAR_SKIP).openResult,
            unsigned{ERAR_BAD_ARCHIVE});
  EXPECT_EQ(test::RunArchive(temp.File("missing.rar"), RAR_OM_LIST, RAR_SKIP).openResult, unsigned{ERAR_EOPEN});
}

// ---- formats, names and volumes ----

TEST_F(CraftedArchive, SelfExtractingStubsAreSkipped) {
  // Stubs longer than a read chunk, so the signature is found across a chunk boundary too.
  const std::string stub = "MZ" + std::string(70000, '\x90');
  // The old format's name has a backslash, which must become a folder level: the file is looked
  // for under "in" below.
  const String old = Write("old.exe", stub + Rar4Archive({{{"in\\sfx.txt", "from behind a stub"}}}));
  // The stub has 2 + 70000 = 70002 bytes. The filler is 65536 - 4466 - 3 = 61067 bytes long, so
  // the signature starts at 131069, three bytes before a multiple of 65536, and its eight bytes
  // straddle that boundary.
  const String now = Write("new.exe", stub + std::string(65536 - 70002 % 65536 - 3, 'x') +
                                          Rar5Archive({{{"in/sfx5.txt", "behind another stub"}}}));
  EXPECT_FALSE(Extract(old).AnyError());
  EXPECT_FALSE(Extract(now).AnyError());
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "in" / "sfx.txt").u16string()), "from behind a stub");
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "in" / "sfx5.txt").u16string()), "behind another stub");
}

TEST_F(CraftedArchive, OldStyleVolumesAreReadAcross) {
  // name.rar, name.r00, name.r01: the file's three parts, each with its own CRC.
  Rar4File first{"big.txt", "part one|", 0x02};
  // Every part states the size of the whole file: three parts of nine bytes make 27. The flags say
  // where a part continues: 0x02 into the next volume, 0x01 from the previous one, 0x03 both.
  first.unpSize = 27;
  Rar4File second{"big.txt", "part two|", 0x03};
  second.unpSize = 27;
  Rar4File last{"big.txt", "part 3333", 0x01};
  last.unpSize = 27;
  // Unlike the other parts, the last one carries the checksum of the complete unpacked file.
  last.crc = test::Crc32Of("part one|part two|part 3333");
  // Archive flag 0x0001 marks a volume and 0x0100 the first of a set. The last value is true on
  // the volumes that have a successor.
  Write("set.rar", Rar4Archive({{first}, 0x0101, true}));
  Write("set.r00", Rar4Archive({{second}, 0x0001, true}));
  Write("set.r01", Rar4Archive({{last, {"after.txt", "after"}}, 0x0001, false}));
  // Only the first volume is named; the reader has to find the other two by counting up the
  // extension.
  const test::ApiRun run = Extract(temp.File("set.rar"));
  EXPECT_FALSE(run.AnyError());
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "big.txt").u16string()), "part one|part two|part 3333");
  EXPECT_EQ(test::TempFolder::ReadBytes((Out() / "after.txt").u16string()), "after");
  // A plain listing joins the parts, giving "big.txt" and "after.txt". The listing with split
  // parts gives each one separately: three plus one.
  EXPECT_EQ(test::RunArchive(temp.File("set.rar"), RAR_OM_LIST, RAR_SKIP).entries.size(), 2u);
  EXPECT_EQ(test::RunArchive(temp.File("set.rar"), RAR_OM_LIST_INCSPLIT, RAR_SKIP).entries.size(), 4u);
}

TEST_F(CraftedArchive, MissingVolumesAndDamagedPartsAreErrors) {
  Rar4File first{"big.txt", "part one|", 0x02};
  // Twice the nine bytes stored here, so the entry needs a second volume, which is never written.
  first.unpSize = 18;
  first.crc = 0xBADBAD;  // a part's CRC covers its own packed bytes
  // Flag 0x0010 selects the newer numbering, under which the next volume would be "v.part2.rar".
  Write("v.part1.rar", Rar4Archive({{first}, 0x0111, true}));
  const test::ApiRun missing = Extract(temp.File("v.part1.rar"));
  ASSERT_EQ(missing.entries.size(), 1u);
  // The part's own checksum is checked before the next volume is looked for, so the damage is
  // reported and not the missing file.
  EXPECT_EQ(missing.entries[0].processResult, ERAR_BAD_DATA);
  EXPECT_FALSE(fs::exists(Out() / "big.txt"));
  // With no value forced, the part is intact, and the same archive now gets as far as opening the
  // next volume.
  first.crc = std::nullopt;
  Write("v.part1.rar", Rar4Archive({{first}, 0x0111, true}));
  const test::ApiRun noNext = Extract(temp.File("v.part1.rar"));
  ASSERT_EQ(noNext.entries.size(), 1u);
  EXPECT_EQ(noNext.entries[0].processResult, ERAR_EOPEN);
  EXPECT_FALSE(fs::exists(Out() / "big.txt"));
}

TEST_F(CraftedArchive, EncryptedEntriesAskOnceAndGiveMissingPassword) {
  Rar5File secret{"secret.txt", "ciphertext"};
  // Extra record type 1 marks the entry as encrypted; flag 0x04 in the listing below reports it.
  secret.extra = Rar5Record(1, std::string(40, '\0'));
  const test::ApiRun run = Extract(Write("a.rar", Rar5Archive({{secret, {"plain.txt", "plain"}}})));
  ASSERT_EQ(run.entries.size(), 2u);
  EXPECT_EQ(run.entries[0].flags & 0x04, 0x04u);
  EXPECT_EQ(run.entries[0].processResult, ERAR_MISSING_PASSWORD);
  // A missing password ends only its own entry; the plain one after it still extracts.
  EXPECT_EQ(run.entries[1].processResult, 0);
  EXPECT_EQ(std::count(run.messages.begin(), run.messages.end(), UCM_NEEDPASSWORDW), 1);
  EXPECT_FALSE(fs::exists(Out() / "secret.txt"));

  // Archive flag 0x0080 means that the headers themselves are encrypted. Nothing can be listed
  // without a password, so the failure comes from opening, yet the flags are still reported.
  const String headers = Write("h.rar", Rar4Archive({{}, 0x0080, false}));
  const test::ApiRun locked = test::RunArchive(headers, RAR_OM_LIST, RAR_SKIP);
  EXPECT_EQ(locked.openResult, unsigned{ERAR_MISSING_PASSWORD});
  EXPECT_EQ(locked.archiveFlags & 0x80, 0x80u);
}

TEST_F(CraftedArchive, ProcessDataComesInOrderAndCanStopTheExtraction) {
  // Three megabytes, enough that the data has to arrive in more than one callback.
  const std::string big(3 << 20, 'x');
  const String archive = Write("a.rar", Rar5Archive({{{"big.bin", big}}}));
  const test::ApiRun run = test::RunArchive(archive, RAR_OM_EXTRACT, RAR_TEST);
  EXPECT_EQ(run.bytesReported, big.size());
  EXPECT_GT(std::count(run.messages.begin(), run.messages.end(), UCM_PROCESSDATA), 1);
  // The -1 is the callback's answer to a block of data and cancels the entry; the part already
  // written must not stay behind.
  const test::ApiRun stopped = test::RunArchive(archive, RAR_OM_EXTRACT, RAR_EXTRACT, Out().u16string(), -1);
  EXPECT_EQ(stopped.entries[0].processResult, ERAR_UNKNOWN);
  EXPECT_FALSE(fs::exists(Out() / "big.bin"));
}

TEST_F(CraftedArchive, ListModesSkipWhateverOperationIsAsked) {
  const String archive = Write("a.rar", Rar5Archive({{{"a.txt", "a"}}}));
  const test::ApiRun run = test::RunArchive(archive, RAR_OM_LIST, RAR_EXTRACT, Out().u16string());
  EXPECT_FALSE(run.AnyError());
  // A listing must not even create the destination folder.
  EXPECT_FALSE(fs::exists(Out()));
}

// In the second call the flags 0xC0 start with a run. Its length byte 0x80 means two characters
// with a correction, here 0x10: 'a' 0x61 becomes 0x71 and 'b' 0x62 becomes 0x72, both in page
// 0x04.
TEST(Rar4Names, EncodedUnicodeNamesDecode) {
  // High byte 0x30; flags 01 01 10 11: two units in the high byte's page, one given
  // whole, then a run of three copied from the 8-bit name at the same positions.
  const String name = unrar::DecodeEncodedUnicodeName("..abcde", std::string("\x30\x5b\x42\x44\x4e\x01\x01", 7));
  // 0x42 and 0x44 give U+3042 and U+3044; 0x4E 0x01 is U+014E, low byte first. The run's length
  // byte 0x01 stands for three characters, taken from positions 3 to 5 of "..abcde".
  EXPECT_EQ(name, u"\u3042\u3044\u014ebcd");
  // A run with a correction byte shifts each copied byte into the high byte's page.
  EXPECT_EQ(unrar::DecodeEncodedUnicodeName("ab", std::string("\x04\xc0\x80\x10", 4)), u"\u0471\u0472");
  EXPECT_EQ(unrar::DecodeRar4Name("dir\\file.txt", false, unrar::kHostWindows), u"dir/file.txt");
  // A Unix name without the Unicode flag is read as UTF-8 if it is valid; the lone 0xE9 on the
  // next line is not, and falls back to a one-byte character set.
  EXPECT_EQ(unrar::DecodeRar4Name("caf\xc3\xa9", false, unrar::kHostUnix), u"caf\u00e9");
  EXPECT_EQ(unrar::DecodeRar4Name("caf\xe9", false, unrar::kHostUnix), u"caf\u00e9");
  EXPECT_EQ(unrar::DecodeRar4Name("utf8 \xc3\xa9", true, unrar::kHostWindows), u"utf8 \u00e9");
}

TEST(VolumeNames, CountUpInBothNamingSchemes) {
  struct Case {
    // Digits keep their width until they overflow, so 09 and 9 both lead to 10. In the old scheme
    // 99 moves on to the next letter. Later volumes of an .exe are .rar or .r00, the letter case
    // is kept, and a dot in a folder's name is not an extension.
    const char16_t* current;
    bool newNumbering;
    const char16_t* next;
  } cases[] = {
      {u"a.part1.rar", true, u"a.part2.rar"},
      {u"a.part09.rar", true, u"a.part10.rar"},
      {u"a.part9.rar", true, u"a.part10.rar"},
      {u"setup.part1.exe", true, u"setup.part2.rar"},
      {u"dir.1/a.rar", false, u"dir.1/a.r00"},
      {u"a.r00", false, u"a.r01"},
      {u"a.r99", false, u"a.s00"},
      {u"A.RAR", false, u"A.R00"},
      {u"setup.exe", false, u"setup.r00"},
      {u"noext", true, u"noext.r00"},
  };
  for (const Case& c : cases) EXPECT_EQ(unrar::NextVolumeName(c.current, c.newNumbering), c.next) << ToUtf8(c.current);
}

// MS-DOS times are the local time of the machine reading them.
TEST(RarTime, ConvertsBetweenLocalDosTimesAndUtcFileTimes) {
  // Years count from 1980 and seconds are stored halved, so the final 10 stands for 20 seconds.
  const std::uint32_t dos = (2021 - 1980) << 25 | 7 << 21 | 13 << 16 | 14 << 11 | 30 << 5 | 10;  // 2021-07-13 14:30:20
  // POSIX zone strings count westward: "XST-2" is two hours ahead of UTC, so the same local time
  // comes 7200 seconds earlier. In July the third zone is on daylight time, four hours behind
  // instead of five.
  const struct {
    const char* zone;
    std::int64_t unixTime;  // of that local time
  } zones[] = {{"UTC0", 1626186620}, {"XST-2", 1626186620 - 2 * 3600}, {"EST5EDT,M3.2.0,M11.1.0", 1626186620 + 4 * 3600}};
  for (const auto& z : zones) {
    const test::TimeZone zone(z.zone);
    const std::uint64_t fileTime = UnixTimeToFileTime(z.unixTime);
    EXPECT_EQ(DosTimeToFileTime(dos), fileTime) << z.zone;
    EXPECT_EQ(FileTimeToDosTime(fileTime), dos) << z.zone;
  }
  // The distance from 1601 to 1970 in units of 100 ns.
  EXPECT_EQ(UnixTimeToFileTime(0), UINT64_C(116444736000000000));
  // Zero stands for "no time" in both directions and must not turn into a real date.
  EXPECT_EQ(DosTimeToFileTime(0), 0u);
  EXPECT_EQ(FileTimeToDosTime(UnixTimeToFileTime(0)), 0u);  // before 1980: no MS-DOS time
}

}  // namespace
}  // namespace zi
