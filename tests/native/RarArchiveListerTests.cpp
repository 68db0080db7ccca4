// RarArchiveListerTests.cpp — the archive listing over TRAR and the native build of our library.
#include <gtest/gtest.h>

#include "builder/core/ArchiveFindings.h"
#include "builder/core/RarArchiveLister.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

String Corpus(const char* name) { return FromUtf8(std::string(RAR_TESTDATA_DIR) + "/" + name); }

TEST(RarArchiveLister, ListsEveryEntryOnceWithTheUnpackedSize) {
  TRAR rar(FromUtf8(UNRAR_LIBRARY_PATH));
  RarArchiveLister lister(rar);
  // The second pass reuses the same lister and component, so names or sizes left over from the
  // first would show up as doubled results.
  for (int pass = 0; pass < 2; ++pass) {
    const ArchiveListing listing = lister.ListArchive(Corpus("app_rar5.rar"));
    EXPECT_EQ(listing.Error, u"");
    EXPECT_EQ(listing.Names, (StringList{u"Docs/Licence.txt", u"Docs/Readme.txt", u"app.ico", u"Bin/Notepad.exe",
                                         u"App.exe", u"Docs", u"Bin"}));
    // Five sizes for seven names: the folders Docs and Bin add nothing, and the files come to
    // 914730 bytes.
    EXPECT_EQ(listing.UnCompressedSize, 35149u + 11358u + 1118u + 490403u + 376702u);
  }
}

TEST(RarArchiveLister, AFileSplitOverVolumesIsListedOnce) {
  TRAR rar(FromUtf8(UNRAR_LIBRARY_PATH));
  RarArchiveLister lister(rar);
  const ArchiveListing listing = lister.ListArchive(Corpus("test_rar_multivolume_single_file.part1.rar"));
  EXPECT_EQ(listing.Names, StringList{u"LibarchiveAddingTest.html"});
  // The size of the whole file, counted once and not again for each volume it continues in.
  EXPECT_EQ(listing.UnCompressedSize, 20111u);
}

// Entries whose data needs a password: no installer can unpack them, so the compile refuses
// the archive; an archive in the clear gives no such row.
TEST(RarArchiveLister, EncryptedEntriesAreAnErrorOfTheReport) {
  TRAR rar(FromUtf8(UNRAR_LIBRARY_PATH));
  RarArchiveLister lister(rar);
  const ArchiveListing listing = lister.ListArchive(Corpus("test_read_format_rar5_encrypted.rar"));
  // Encryption is no failure of the listing itself: Error stays empty, and ArchiveFindings makes
  // the error row from EncryptedNames.
  EXPECT_EQ(listing.Error, u"");
  EXPECT_EQ(listing.EncryptedNames, (StringList{u"b.txt", u"d.txt"}));
  const std::vector<Finding> findings = ArchiveFindings(listing);
  // Two encrypted entries share one finding, which names the first and counts the rest: 2 - 1
  // gives "1 more entries".
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].Kind, FindingKind::Error);
  EXPECT_EQ(findings[0].Description,
            u"Error - RAR File Is Encrypted: b.txt and 1 more entries need a password, which an installer cannot give");

  const ArchiveListing clear = lister.ListArchive(Corpus("app_rar5.rar"));
  EXPECT_TRUE(clear.EncryptedNames.empty());
  EXPECT_EQ(ArchiveFindings(clear).at(0).Kind, FindingKind::Success);
}

TEST(RarArchiveLister, FailuresCarryTheComponentsReason) {
  test::TempFolder folder;
  const String notAnArchive = folder.File("Paint.rar");
  test::TempFolder::WriteBytes(notAnArchive, "plain text, not an archive");
  // The first pair fails on the archive with a usable library, the second on the library with a
  // good archive.
  const std::pair<String, String> cases[] = {{FromUtf8(UNRAR_LIBRARY_PATH), notAnArchive},
                                             {folder.File("missing.so"), Corpus("app_rar5.rar")}};
  for (const auto& [library, archive] : cases) {
    // A new component for each case, so LastError cannot hold the reason of the case before.
    TRAR rar(library);
    RarArchiveLister lister(rar);
    const ArchiveListing listing = lister.ListArchive(archive);
    EXPECT_TRUE(listing.Names.empty());
    EXPECT_EQ(listing.UnCompressedSize, 0u);
    EXPECT_FALSE(listing.Error.empty());
    // The lister must pass on the component's own text; the check above keeps two empty strings
    // from counting as a match.
    EXPECT_EQ(listing.Error, rar.LastError());
  }
}

}  // namespace
}  // namespace zi
