// RarCorpusTests.cpp — every archive of the shared corpus against its manifest, through the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/support/RarApiDriver.h"
#include "tests/support/RarManifest.h"
#include "tests/support/Sha256.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

const std::vector<test::ManifestArchive>& Corpus() {
  static const std::vector<test::ManifestArchive> corpus = test::ReadRarManifest(RAR_TESTDATA_DIR);
  return corpus;
}

// The archives made by RAR 1.5 and 2.0, with a manifest of their own.
const std::vector<test::ManifestArchive>& OldCorpus() {
  static const std::vector<test::ManifestArchive> corpus = test::ReadRarManifest(RAR_OLD_TESTDATA_DIR);
  return corpus;
}

// Solid archives with empty files at the start, in a row, in folders and at the end (the project's own).
const std::vector<test::ManifestArchive>& SolidEmptyCorpus() {
  static const std::vector<test::ManifestArchive> corpus = test::ReadRarManifest(RAR_SOLID_EMPTY_DIR);
  return corpus;
}

String ArchivePath(const test::ManifestArchive& a) { return FromUtf8(a.folder + "/" + a.name); }

// A folder the manifest shows: a folder entry, a link to a folder, or the parent of other entries.
bool IsListedFolder(const test::ApiRun& run, const std::string& path) {
  for (const test::ListedEntry& e : run.entries) {
    if (e.name == path && ((e.flags & 0x20) || e.redirType != 0)) return true;
    if (e.name.starts_with(path + "/")) return true;  // a folder made for the entries inside it
  }
  return false;
}

// Entries whose header declares another size than the maker's extractor delivered without complaint.
bool DeclaresOtherSize(const std::string& archive, const std::string& path) {
  return archive == "test_read_format_rar5_bad_tables.rar" && path == "bad_tables.txt";  // 64 declared, 34 delivered
}

std::uint64_t DeliveredSize(const test::ManifestArchive& a, const std::string& path) {
  for (const test::ManifestRow& row : a.rows) {
    if (row.path == path) return row.size;
  }
  return 0;
}

const test::ListedEntry* Listed(const test::ApiRun& run, const std::string& path) {
  for (const test::ListedEntry& e : run.entries) {
    if (e.name == path && !(e.flags & 0x20)) return &e;
  }
  return nullptr;
}

// Every regular file below folder, as '/'-separated relative paths.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    EXPECT_FALSE(item.is_symlink()) << item.path();
    if (item.is_regular_file()) files.insert(ToUtf8(fs::relative(item.path(), folder).u16string()));
  }
  return files;
}

class RarCorpus : public ::testing::TestWithParam<test::ManifestArchive> {};

TEST(RarCorpusManifest, IsReadable) {
  EXPECT_GT(Corpus().size(), 80u);
  EXPECT_EQ(OldCorpus().size(), 2u);
  EXPECT_EQ(SolidEmptyCorpus().size(), 3u);
}

TEST_P(RarCorpus, ListingMatchesTheManifest) {
  const test::ManifestArchive& a = GetParam();
  const test::ApiRun run = test::RunArchive(ArchivePath(a), RAR_OM_LIST, RAR_SKIP);
  if (a.exitCode != 0) return;  // damaged archives: only that nothing crashes or hangs
  ASSERT_EQ(run.openResult, 0u);
  EXPECT_EQ(run.endResult, ERAR_END_ARCHIVE);
  std::set<std::string> manifestFiles;
  for (const test::ManifestRow& row : a.rows) {
    if (row.kind == "dir") {
      EXPECT_TRUE(IsListedFolder(run, row.path)) << row.path;
      continue;
    }
    const test::ListedEntry* e = Listed(run, row.path);
    ASSERT_NE(e, nullptr) << row.path;
    if (row.kind == "link") {
      EXPECT_NE(e->redirType, 0u) << row.path;
    } else {
      if (!DeclaresOtherSize(a.name, row.path)) {
        EXPECT_EQ(e->unpSize, row.size) << row.path;
      }
      manifestFiles.insert(row.path);
    }
  }
  for (const test::ListedEntry& e : run.entries) {
    if (!(e.flags & 0x20) && e.redirType == 0) {
      EXPECT_TRUE(manifestFiles.contains(e.name)) << e.name;
    }
  }
}

TEST_P(RarCorpus, ExtractionDeliversDecodableFilesExactlyAndNothingElse) {
  const test::ManifestArchive& a = GetParam();
  test::TempFolder temp;
  const fs::path out = temp.Path() / "out";
  const test::ApiRun run = test::RunArchive(ArchivePath(a), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string());

  // Nothing lands outside the destination, and no link is ever made.
  for (const auto& item : fs::directory_iterator(temp.Path())) EXPECT_EQ(item.path().filename(), "out");
  const std::set<std::string> extracted = FilesBelow(out);

  std::set<std::string> expected;
  for (const test::ManifestRow& row : a.rows) {
    if (row.kind != "file" || !extracted.contains(row.path)) continue;
    expected.insert(row.path);
    // Whatever is delivered is right: a damaged entry never leaves wrong bytes.
    EXPECT_EQ(test::Sha256Hex(test::TempFolder::ReadBytes((out / fs::u8path(row.path)).u16string())), row.sha256)
        << row.path;
  }
  EXPECT_EQ(extracted, expected) << "files the manifest does not have";

  if (a.exitCode == 0) {
    ASSERT_EQ(run.openResult, 0u);
    EXPECT_EQ(run.endResult, ERAR_END_ARCHIVE);
    // Entries of every algorithm version (15, 20, 26, 29, 36, 50, 70) extract.
    for (const test::ListedEntry& e : run.entries) {
      EXPECT_EQ(e.processResult, 0) << e.name;
      if (!(e.flags & 0x20) && (e.redirType == 0 || e.redirType >= 4)) {
        EXPECT_TRUE(extracted.contains(e.name)) << e.name;
      }
    }
  }
  // An archive that reports no error at all must have delivered every file the manifest names.
  if (!run.AnyError()) {
    for (const test::ManifestRow& row : a.rows) {
      if (row.kind == "file") {
        EXPECT_TRUE(extracted.contains(row.path)) << row.path;
      }
    }
  }
}

TEST_P(RarCorpus, TestingReportsEveryUnpackedByteThroughTheCallback) {
  const test::ManifestArchive& a = GetParam();
  const test::ApiRun run = test::RunArchive(ArchivePath(a), RAR_OM_EXTRACT, RAR_TEST);
  if (a.exitCode != 0) return;
  std::uint64_t tested = 0;
  for (const test::ListedEntry& e : run.entries) {
    if (e.processResult != 0 || e.redirType != 0 || (e.flags & 0x20)) continue;
    tested += DeclaresOtherSize(a.name, e.name) ? DeliveredSize(a, e.name) : e.unpSize;
  }
  EXPECT_EQ(run.bytesReported, tested);
}

// The entries of a solid archive build on those before them: skipping some,
// by RAR_SKIP or by reading the next header at once, must not spoil the ones
// extracted after them, empty files among them.
void ExpectSkippingSpoilsNothing(const test::ManifestArchive& a) {
  SCOPED_TRACE(a.name);
  test::TempFolder temp;
  const fs::path out = temp.Path() / "out";
  const test::ApiRun run = test::RunArchiveChoosing(
      ArchivePath(a), RAR_OM_EXTRACT,
      [](std::size_t i) { return i % 3 == 2   ? RAR_EXTRACT
                                 : i % 3 == 1 ? test::kNoProcessing
                                              : RAR_SKIP; },
      out.u16string());
  std::size_t extracted = 0;
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    const test::ListedEntry& e = run.entries[i];
    EXPECT_EQ(e.processResult, 0) << e.name;
    if (e.flags & 0x20) continue;
    const fs::path file = out / fs::u8path(e.name);
    EXPECT_EQ(fs::exists(file), i % 3 == 2) << e.name;
    if (i % 3 != 2) continue;
    const auto row =
        std::find_if(a.rows.begin(), a.rows.end(), [&](const test::ManifestRow& r) { return r.path == e.name; });
    ASSERT_NE(row, a.rows.end());
    EXPECT_EQ(test::Sha256Hex(test::TempFolder::ReadBytes(file.u16string())), row->sha256) << row->path;
    ++extracted;
  }
  EXPECT_GE(extracted, run.entries.size() / 4);
  EXPECT_EQ(run.endResult, ERAR_END_ARCHIVE);
}

TEST(RarSolidArchive, EntriesAfterSkippedOnesExtractExactly) {
  std::vector<test::ManifestArchive> solid = SolidEmptyCorpus();
  for (const test::ManifestArchive& a : Corpus()) {
    if (a.name == "solid_rar5.rar") solid.push_back(a);
  }
  ASSERT_EQ(solid.size(), 4u) << "solid_rar5.rar is not in the corpus";
  for (const test::ManifestArchive& a : solid) ExpectSkippingSpoilsNothing(a);
}

INSTANTIATE_TEST_SUITE_P(Archives, RarCorpus, ::testing::ValuesIn(Corpus()), test::ManifestParamName);
INSTANTIATE_TEST_SUITE_P(OldArchives, RarCorpus, ::testing::ValuesIn(OldCorpus()), test::ManifestParamName);
INSTANTIATE_TEST_SUITE_P(SolidEmptyArchives, RarCorpus, ::testing::ValuesIn(SolidEmptyCorpus()),
                         test::ManifestParamName);

}  // namespace
}  // namespace zi
