// RarComponentTests.cpp — TRAR over the native build of our library, loaded by its full path.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "common/core/RarComponent.h"
#include "install/core/start/RarSetupArchive.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Sha256.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// Runs TRAR and RarSetupArchive on stored and freshly built archives and checks what a caller can
// observe: list events, running totals, progress counts, files on disk and the text of LastError.
// A test usually builds its own TRAR on a library path, opens an archive and extracts into a
// temporary folder. OpenFile already lists the archive, so a list handler has to be set before it,
// while a progress handler only has to be in place before Extract. Expected values come from the
// corpus manifest or are spelled out as sums of entry sizes.
const String kLibrary = FromUtf8(UNRAR_LIBRARY_PATH);
String Corpus(const char* name) { return FromUtf8(std::string(RAR_TESTDATA_DIR) + "/" + name); }

// The manifest is read on the first call and kept for the whole run, so the returned reference
// stays valid. An unknown name throws, which ends the calling test as a failure instead of letting
// it check nothing.
const test::ManifestArchive& Manifest(const std::string& name) {
  static const auto corpus = test::ReadRarManifest(RAR_TESTDATA_DIR);
  for (const auto& a : corpus) {
    if (a.name == name) return a;
  }
  throw std::runtime_error("not in the manifest: " + name);
}

TEST(TRAR, OpenFileListsOnceAndListAddsAnotherPassToTheTotals) {
  TRAR rar(kLibrary);
  StringList names;
  rar.OnListFile = [&](TRAR& sender, const TRARFileItem& item) {
    EXPECT_EQ(&sender, &rar);
    names.push_back(item.FileName);
  };
  ASSERT_TRUE(rar.OpenFile(Corpus("app_rar5.rar"))) << ToUtf8(rar.LastError());
  // The order matters: names arrive as the archive stores them, with the two folder entries last.
  // Seven names are listed, but the sums below have five terms, since folders add no bytes.
  const StringList expected = {
      u"Docs/Licence.txt", u"Docs/Readme.txt", u"app.ico", u"Bin/Notepad.exe", u"App.exe", u"Docs", u"Bin"};
  EXPECT_EQ(names, expected);
  const std::uint64_t unpacked = 35149 + 11358 + 1118 + 490403 + 376702;
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, unpacked);
  const std::uint64_t packed = rar.ArchiveInformation().CompressedSize;
  EXPECT_EQ(packed, 11895u + 3952 + 175 + 138697 + 125865);

  // List adds to the totals without clearing them: 914730 unpacked bytes become 1829460, and the
  // seven names become fourteen.
  ASSERT_TRUE(rar.List());
  EXPECT_EQ(names.size(), 2 * expected.size());
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 2 * unpacked);
  EXPECT_EQ(rar.ArchiveInformation().CompressedSize, 2 * packed);

  // Opening another archive does clear the totals, so only its own 12476 bytes are left.
  ASSERT_TRUE(rar.OpenFile(Corpus("stored_rar5.rar")));
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 1118u + 11358);
}

TEST(TRAR, ListsEveryPartOfASplitFileButCountsItsSizeOnce) {
  TRAR rar(kLibrary);
  StringList names;
  std::vector<std::uint32_t> flags;
  rar.OnListFile = [&](TRAR&, const TRARFileItem& item) {
    names.push_back(item.FileName);
    flags.push_back(item.Flags);
  };
  ASSERT_TRUE(rar.OpenFile(Corpus("test_rar_multivolume_single_file.part1.rar"))) << ToUtf8(rar.LastError());
  EXPECT_EQ(names, StringList(3, u"LibarchiveAddingTest.html"));
  // Bit 0x02 marks a part that goes on in the next volume and 0x01 one that began in the previous
  // volume, so the middle part of three carries both.
  EXPECT_EQ(flags, (std::vector<std::uint32_t>{0x02, 0x03, 0x01}));
  // Adding the size at each of the three parts would give 60333.
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 20111u);
  std::uint64_t volumes = 0;
  for (const char* v : {"test_rar_multivolume_single_file.part1.rar", "test_rar_multivolume_single_file.part2.rar",
                        "test_rar_multivolume_single_file.part3.rar"}) {
    volumes += fs::file_size(fs::path(Corpus(v)));
  }
  // The packed total is only bracketed: it must stay below the size of the three volume files
  // together, because their headers are not counted.
  EXPECT_LT(rar.ArchiveInformation().CompressedSize, volumes);
  EXPECT_GT(rar.ArchiveInformation().CompressedSize, 20000u);
}

TEST(TRAR, ExtractsWithProgressWhoseCountsAddUp) {
  const test::ManifestArchive& manifest = Manifest("test_rar_multivolume_uncompressed_files.part01.rar");
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(Corpus("test_rar_multivolume_uncompressed_files.part01.rar")));
  test::TempFolder out;
  std::uint64_t lastDone = 0, total = 0, events = 0;
  // Each event overwrites the file's pair, so after the run the map holds the last counts reported
  // for each name.
  std::map<String, std::pair<std::uint64_t, std::uint64_t>> perFile;  // done, total
  rar.OnProgress = [&](TRAR&, const String& file, std::uint64_t archiveTotal, std::uint64_t archiveDone,
                       std::uint64_t fileTotal, std::uint64_t fileDone) {
    // Strictly greater, so an event that brings no new bytes fails, and so does a first event
    // reporting zero.
    EXPECT_GT(archiveDone, lastDone);
    EXPECT_LE(fileDone, fileTotal);
    lastDone = archiveDone;
    total = archiveTotal;
    perFile[file] = {fileDone, fileTotal};
    ++events;
  };
  // True keeps the stored folders below the destination, and an empty selection means every entry.
  ASSERT_TRUE(rar.Extract(out.Path().u16string(), true, {})) << ToUtf8(rar.LastError());

  std::uint64_t expectedTotal = 0;
  for (const test::ManifestRow& row : manifest.rows) {
    if (row.kind != "file") continue;
    expectedTotal += row.size;
    EXPECT_EQ(test::Sha256Hex(test::TempFolder::ReadBytes((out.Path() / fs::u8path(row.path)).u16string())), row.sha256)
        << row.path;
  }
  EXPECT_GT(events, 0u);
  // The announced total must be reached exactly by the last event, or a progress bar would stop
  // short of its end or run past it.
  EXPECT_EQ(total, lastDone);
  EXPECT_GE(total, expectedTotal);  // the symbolic links' stored targets count too
  for (const auto& [file, counts] : perFile) EXPECT_EQ(counts.first, counts.second) << ToUtf8(file);
  EXPECT_TRUE(fs::is_directory(out.Path() / "testemptydir"));
}

// A cancelled install stops its extraction from the progress handler: no entry after that chunk is written.
TEST(TRAR, AProgressHandlerStopsTheExtractionWhereItIs) {
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(Corpus("app_rar5.rar")));
  test::TempFolder out;
  StringList seen;
  rar.OnProgress = [&](TRAR& sender, const String& file, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) {
    seen.push_back(file);
    sender.Stop();
  };
  EXPECT_FALSE(rar.Extract(out.Path().u16string(), true, {}));
  EXPECT_EQ(rar.LastError(), u"The extraction was stopped.");
  // One event only: Stop takes effect before a second chunk is reported, even though four more
  // files follow.
  EXPECT_EQ(seen, StringList{u"Docs/Licence.txt"});
  for (const char* later : {"Docs/Readme.txt", "app.ico", "Bin/Notepad.exe", "App.exe"}) {
    EXPECT_FALSE(fs::exists(out.Path() / later)) << later;
  }

  // The old handler would stop the next run at its first chunk too, so it is removed before
  // checking that a stop does not outlast its own extraction.
  rar.OnProgress = nullptr;
  ASSERT_TRUE(rar.Extract(out.Path().u16string(), true, {})) << "the next extraction runs whole";
  EXPECT_TRUE(fs::exists(out.Path() / "App.exe"));
}

TEST(TRAR, ExtractsChosenFilesIntoOneFolderWithoutTheirPaths) {
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(Corpus("test_read_format_rar.rar")));
  test::TempFolder out;
  // The file is chosen by its full path in the archive, although false then drops that path from
  // the output name.
  ASSERT_TRUE(rar.Extract(out.Path().u16string(), false, {u"testdir/test.txt"})) << ToUtf8(rar.LastError());
  EXPECT_EQ(test::TempFolder::ReadBytes(out.File("test.txt")), "test text document\r\n");
  // A single item proves that neither the testdir folder nor an unchosen entry was written.
  EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), fs::directory_iterator()), 1);
}

// Without their paths the component names each output file itself: a device name still lands
// under the "_" name, never on the device.
TEST(TRAR, ExtractsDeviceNamedFilesWithoutTheirPathsUnderSafeNames) {
  test::TempFolder temp;
  const String archive = temp.File("devices.rar");
  test::TempFolder::WriteBytes(archive,
                               test::Rar5Archive(test::Rar5Volume({{"sub/COM1.log", "log"}, {"aux.txt", "aux"}})));
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(archive)) << ToUtf8(rar.LastError());
  // Extraction gets a subfolder because the archive itself lies in the temporary folder and would
  // spoil the count of two below. The test does not create it, so Extract has to.
  const fs::path out = temp.Path() / "out";
  ASSERT_TRUE(rar.Extract(out.u16string(), false, {})) << ToUtf8(rar.LastError());
  EXPECT_EQ(test::TempFolder::ReadBytes((out / "_COM1.log").u16string()), "log");
  EXPECT_EQ(test::TempFolder::ReadBytes((out / "_aux.txt").u16string()), "aux");
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

// b.txt is encrypted, and the library never decrypts.
TEST(TRAR, ReportsEntriesItCannotExtract) {
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(Corpus("test_read_format_rar5_encrypted.rar")));
  test::TempFolder out;
  EXPECT_FALSE(rar.Extract(out.Path().u16string(), true, {}));
  EXPECT_NE(rar.LastError().find(u"b.txt"), String::npos);
  EXPECT_FALSE(fs::exists(out.Path() / "b.txt"));
}

// A failure on the writing side names the file and the system's reason, never reading.
TEST(TRAR, AWriteFailureNamesTheFileAndTheSystemsReason) {
  // One obstacle at the output path and the message it must lead to. The causes come from
  // strerror, so the expected text follows the wording of the system running the test.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    String verb;
    String cause;
  };
  const Case cases[] = {
      // A full disk is shown under Wine; natively the library refuses the link to /dev/full that would show it.
      {"a link in the way", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, u"Cannot create ",
       FromUtf8(std::strerror(ELOOP))},
      {"a folder in the way", [](const fs::path& p) { fs::create_directory(p); }, u"Cannot create ",
       FromUtf8(std::strerror(EISDIR))},
  };
  for (const Case& c : cases) {
    test::TempFolder out;
    // The obstacle sits directly in the destination, because extracting without paths turns
    // testdir/test.txt into test.txt.
    c.prepare(out.Path() / "test.txt");
    TRAR rar(kLibrary);
    ASSERT_TRUE(rar.OpenFile(Corpus("test_read_format_rar.rar")));
    EXPECT_FALSE(rar.Extract(out.Path().u16string(), false, {u"testdir/test.txt"})) << c.what;
    EXPECT_EQ(rar.LastError(), c.verb + Quoted(out.File("test.txt")) + u": " + c.cause + u".") << c.what;
  }
}

TEST(TRAR, ANameTheLibraryRefusesSaysSo) {
  test::TempFolder temp;
  test::TempFolder::WriteBytes(temp.File("climbs.rar"),
                               test::Rar5Archive(test::Rar5Volume({test::Rar5File("../escape.txt", "data")})));
  TRAR rar(kLibrary);
  ASSERT_TRUE(rar.OpenFile(temp.File("climbs.rar"))) << ToUtf8(rar.LastError());
  const String out = temp.File("out");
  // The folder must exist beforehand: otherwise out/.. would not resolve, and the missing file
  // would prove nothing about the refusal.
  fs::create_directory(fs::path(out));
  EXPECT_FALSE(rar.Extract(out, true, {}));
  EXPECT_EQ(rar.LastError(), u"Cannot create " + Quoted(out + u"/../escape.txt") + u": the name was refused.");
  EXPECT_FALSE(fs::exists(temp.Path() / "escape.txt"));
}

// A library and an archive of which one cannot be used; the what text also becomes the name of the
// test.
struct Unreadable {
  const char* what;
  String library;
  String archive;
};

class TRARFailure : public ::testing::TestWithParam<Unreadable> {};

TEST_P(TRARFailure, RaisesNoEventsKeepsZeroTotalsAndSaysWhy) {
  const Unreadable& c = GetParam();
  TRAR rar(c.library);
  int events = 0;
  rar.OnListFile = [&](TRAR&, const TRARFileItem&) { ++events; };
  rar.OnProgress = [&](TRAR&, const String&, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) { ++events; };
  EXPECT_FALSE(rar.OpenFile(c.archive));
  EXPECT_FALSE(rar.LastError().empty());
  // List and Extract are called although OpenFile failed; both must fail as well, without an
  // event, a changed total or a file.
  EXPECT_FALSE(rar.List());
  test::TempFolder out;
  EXPECT_FALSE(rar.Extract(out.Path().u16string(), true, {}));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(rar.ArchiveInformation().UnCompressedSize, 0u);
  EXPECT_EQ(rar.ArchiveInformation().CompressedSize, 0u);
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

// The first four cases pair a readable archive with an unusable library, the last three the
// working library with an unusable archive.
INSTANTIATE_TEST_SUITE_P(
    Cases, TRARFailure,
    ::testing::Values(
        Unreadable{"missing library", u"/nonexistent/libunrar.so", Corpus("stored_rar5.rar")},
        Unreadable{"relative library path", u"libunrar_zi.so", Corpus("stored_rar5.rar")},
        Unreadable{"not a library", Corpus("stored_rar5.rar"), Corpus("stored_rar5.rar")},
        Unreadable{"library without the interface", FromUtf8(OTHER_LIBRARY_PATH), Corpus("stored_rar5.rar")},
        Unreadable{"missing archive", kLibrary, Corpus("no_such_archive.rar")},
        Unreadable{"not an archive", kLibrary, FromUtf8(std::string(RAR_TESTDATA_DIR) + "/MANIFEST.tsv")},
        Unreadable{"encrypted headers", kLibrary, Corpus("test_read_format_rar5_encrypted_filenames.rar")}),
    [](const ::testing::TestParamInfo<Unreadable>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "missing
      // library" becomes missing_library.
      std::string name;
      for (const char ch : std::string(param.param.what)) name.push_back(ch == ' ' ? '_' : ch);
      return name;
    });

TEST(RarSetupArchive, ReadsTheTotalsThroughTheComponent) {
  RarSetupArchive archive(kLibrary, Corpus("stored_rar5.rar"));
  // The entries are stored uncompressed, so both totals are the same 12476.
  const ArchiveTotals totals = archive.ReadTotals();
  EXPECT_EQ(totals.UnCompressedSize, 1118u + 11358);
  EXPECT_EQ(totals.CompressedSize, 1118u + 11358);
  EXPECT_EQ(archive.ReadTotals().UnCompressedSize, totals.UnCompressedSize) << "each reading starts afresh";
  // A missing archive yields zero totals rather than an exception.
  RarSetupArchive missing(kLibrary, Corpus("no_such_archive.rar"));
  const ArchiveTotals none = missing.ReadTotals();
  EXPECT_EQ(none.UnCompressedSize, 0u);
  EXPECT_EQ(none.CompressedSize, 0u);
}

}  // namespace
}  // namespace zi
