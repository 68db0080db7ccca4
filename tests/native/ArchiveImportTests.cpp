// ArchiveImportTests.cpp — the archive's file list, texts and choices from a scripted listing.
#include <gtest/gtest.h>

#include "builder/core/ArchiveImport.h"
#include "tests/support/BuilderFakes.h"

namespace zi {
namespace {

using test::ScriptedLister;

// The scripted archive holds five names, and the import adds Uninstall.EXE itself, which makes six
// in the list. Sorting ignores case, so App.exe comes before app.ico because "e" sorts before "i",
// not because of its capital.
TEST(ArchiveImport, SpreadsTheNamesOverTheListsInCaseInsensitiveOrder) {
  ScriptedLister lister;
  lister.listing.Names = {u"Docs\\Readme.txt", u"app.ico", u"App.exe", u"Docs", u"Tools.exe"};
  lister.listing.FolderNames = {u"Docs", u"Tools.exe"};  // a folder named like a program is still a folder
  const ArchiveImport import = ImportRarFile(u"C:\\src\\Paint.rar", lister);
  EXPECT_EQ(lister.asked, StringList{u"C:\\src\\Paint.rar"});
  EXPECT_EQ(import.ArchiveFileList,
            (StringList{u"App.exe", u"app.ico", u"Docs", u"Docs\\Readme.txt", u"Tools.exe", u"Uninstall.EXE"}));
  // The choices leave out both folder names, so the six listed names shrink to four. Tools.exe is
  // missing from ExeNames for the same reason, although its extension fits.
  EXPECT_EQ(import.Choices.AllNames, (StringList{u"App.exe", u"app.ico", u"Docs\\Readme.txt", u"Uninstall.EXE"}));
  EXPECT_EQ(import.Choices.ExeNames, (StringList{u"App.exe", u"Uninstall.EXE"}));
  EXPECT_EQ(import.Choices.IconNames, StringList{u"app.ico"});
  // The total counts the entries of the list, folders included: five from the archive and the
  // added uninstaller.
  EXPECT_EQ(import.TotalFilesText, u"Total Files : 6");
  EXPECT_FALSE(import.Warning);
}

// A root entry that differs from Uninstall.EXE only in case keeps the import from adding its own,
// so the total stays 2. The one under Bin is a different file and remains a choice.
TEST(ArchiveImport, AnUninstallerInTheArchiveIsListedOnce) {
  ScriptedLister lister;
  lister.listing.Names = {u"uninstall.exe", u"Bin\\Uninstall.EXE"};
  const ArchiveImport import = ImportRarFile(u"a.rar", lister);
  EXPECT_EQ(import.ArchiveFileList, (StringList{u"Bin\\Uninstall.EXE", u"uninstall.exe"}));
  EXPECT_EQ(import.TotalFilesText, u"Total Files : 2");
  EXPECT_EQ(import.Choices.ProgramNames, StringList{u"Bin\\Uninstall.EXE"}) << "the install replaces the other";
}

TEST(ArchiveImport, ExtensionsAreComparedWithoutCaseAfterTheLastFolder) {
  // Only the last dot after the last folder counts, so "Bin.exe\Tool" has no extension. The last
  // case shows that just the ASCII letters are raised: the accented one stays small while "xe"
  // becomes "XE".
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"App.Exe", u".EXE"},
                                                               {u"app.exe", u".EXE"},
                                                               {u"Setup.exe.bak", u".BAK"},
                                                               {u"Bin.exe\\Tool", u""},
                                                               {u"C:Tool", u""},
                                                               {u"Icons\\x.ico", u".ICO"},
                                                               {u"README", u""},
                                                               {u"Caf\u00e9.\u00e9xe", u".\u00e9XE"}};
  for (const auto& [name, extension] : cases) EXPECT_EQ(UpperExtension(name), extension) << ToUtf8(name);

  // Setup.exe.bak and d.ico.txt end up in neither list, since an extension in the middle of a name
  // does not count.
  const ArchiveChoices choices = ArchiveChoicesOf({u"a.Exe", u"b.exe", u"Setup.exe.bak", u"c.ICO", u"d.ico.txt"}, {});
  EXPECT_EQ(choices.ExeNames, (StringList{u"a.Exe", u"b.exe"}));
  EXPECT_EQ(choices.IconNames, StringList{u"c.ICO"});
}

TEST(ArchiveImport, SizeIsShownInWholeMebibytesRoundedDown) {
  // One byte below 1,048,576 still shows 0, and 5,242,880 is exactly 5 times that unit. The last
  // value does not fit 32 bits: 5,000,000,000,000 / 1,048,576 is about 4768371.58, cut to 4768371.
  const std::pair<std::uint64_t, const char16_t*> cases[] = {{0, u"Archive Size : 0 MB"},
                                                             {1'048'575, u"Archive Size : 0 MB"},
                                                             {5'242'879, u"Archive Size : 4 MB"},
                                                             {5'242'880, u"Archive Size : 5 MB"},
                                                             {5'000'000'000'000, u"Archive Size : 4768371 MB"}};
  for (const auto& [bytes, text] : cases) {
    ScriptedLister lister;
    lister.listing.UnCompressedSize = bytes;
    EXPECT_EQ(ImportRarFile(u"a.rar", lister).ArchiveSizeText, text);
  }
}

// A listing error does not make the import fail: the result is still usable, with the uninstaller
// as its one entry, and the reason travels in Warning.
TEST(ArchiveImport, AnUnreadableArchiveLeavesTheUninstallerAndSaysWhy) {
  ScriptedLister lister;
  lister.listing.Error = u"Cannot load the UnRAR library \"UnRar.dll\": not found";
  const ArchiveImport import = ImportRarFile(u"C:\\src\\Paint.rar", lister);
  EXPECT_EQ(import.ArchiveFileList, StringList{u"Uninstall.EXE"});
  EXPECT_EQ(import.Choices.ExeNames, StringList{u"Uninstall.EXE"});
  EXPECT_TRUE(import.Choices.IconNames.empty());
  EXPECT_EQ(import.TotalFilesText, u"Total Files : 1");
  EXPECT_EQ(import.ArchiveSizeText, u"Archive Size : 0 MB");
  // ASSERT ends the test here, because the next check dereferences the optional.
  ASSERT_TRUE(import.Warning);
  EXPECT_EQ(*import.Warning,
            u"The archive C:\\src\\Paint.rar could not be listed, so only Uninstall.EXE can be chosen for shortcuts "
            u"and associations.\rCannot load the UnRAR library \"UnRar.dll\": not found");
}

}  // namespace
}  // namespace zi
