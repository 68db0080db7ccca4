// InstallScriptTests.cpp — the install script: the builder writes it, the installer reads it.
#include <gtest/gtest.h>

#include <limits>

#include "builder/core/InstallScriptWriter.h"
#include "builder/core/ProjectFile.h"
#include "common/core/AnsiCodePage.h"
#include "common/core/FileError.h"
#include "common/core/TextLines.h"
#include "install/core/start/InstallScriptReader.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

// Tests the install script from both ends: the builder's writer turns a project into lines, and
// ReadInstallScript fills the installer's records from them. The fixture writes a script to a
// temporary folder, puts its bytes into a memory file system under this folder and reads them
// back, with the archive's totals supplied by a fake. A value is known by its line number alone in
// the first 320 lines, so a moved line breaks both sides. Other tests cover missing, short and
// unreadable scripts and the size calculation.
constexpr char16_t kWindows[] = u"C:\\Windows\\";

class FixedTotals : public ArchiveTotalsSource {
 public:
  ArchiveTotals totals;
  // Lets the tests show that the totals are read once for a complete bundle and not at all when a
  // support file is missing.
  int reads = 0;
  ArchiveTotals ReadTotals() override {
    ++reads;
    return totals;
  }
};

class InstallScriptTest : public ::testing::Test {
 protected:
  test::MemoryFileSystem files;
  FixedTotals archive;
  InstallerRecords records;

  // Goes through a real file, so the bytes compared are those the writer leaves on disk. The
  // folder lives only for this call.
  std::string WrittenScript(const InstallerProject& project) {
    test::TempFolder folder;
    WriteInstallScript(project, folder.File("InstallScript.txt"));
    return test::TempFolder::ReadBytes(folder.File("InstallScript.txt"));
  }
  // Calling it again replaces the script, but false does not remove an archive bundled earlier in
  // the same test. The archive's content is a mere placeholder, since the totals come from
  // FixedTotals.
  void Bundle(const std::string& script, bool withArchive = true) {
    files.files[String(kWindows) + kBundledScript] = script;
    if (withArchive) files.files[String(kWindows) + kBundledArchive] = "Rar!";
  }
  void Read() {
    // A leftover message would be seen, so the read has to set its own result each time.
    records.ErrorMessage = u"stale";
    ReadInstallScript(records, {kWindows, files, archive});
  }
};

TEST_F(InstallScriptTest, EmptyProjectWrites320LinesWithEmptySlotLines) {
  InstallerProject p;
  ResetProject(p);
  std::string expected;
  for (int line = 1; line <= 320; ++line) expected += (line == 11 ? "Uninstall.Exe\r\n" : "\r\n");
  EXPECT_EQ(WrittenScript(p), expected);
}

// The project's language goes from the project file through the script to the installer, which speaks it
// before it says what is missing.
TEST_F(InstallScriptTest, TheProjectsLanguageReachesTheInstallerBeforeItsFirstMessage) {
  test::TempFolder folder;
  InstallerProject saved = test::FilledProject();
  saved.Options.Language = u"de";
  WriteProjectFile(saved, folder.File("p.QVProj"));
  const std::optional<InstallerProject> project = ReadProjectFile(folder.File("p.QVProj"));
  // The project is dereferenced below, so a failed read must end the test here.
  ASSERT_TRUE(project);
  ASSERT_EQ(project->Options.Language, u"de");
  const std::string script = WrittenScript(*project);
  EXPECT_NE(script.find("\r\nLanguage=de\r\n"), std::string::npos);

  // The archive is left out on purpose: its absence is what brings up the message whose language
  // is checked.
  Bundle(script, false);
  String spoken;
  // This callback gets the script once it is read and before the missing files are reported. If it
  // ran later, the message would still be in English.
  ReadInstallScript(records, {kWindows, files, archive, [&](const InstallScript& s) {
                                spoken = s.Options.Language;
                                UseLanguage(LanguageToShow(s.Options.Language, 0x0409));
                              }});
  // The chosen language outlasts this test, so English is put back for the tests that compare
  // English messages. The message in the records is already made and stays German.
  UseLanguage(Language::English);
  EXPECT_EQ(spoken, u"de");
  EXPECT_EQ(records.Options.Language, u"de");
  EXPECT_TRUE(records.SupportFilesMissing);
  EXPECT_EQ(records.ErrorMessage, u"Installationsdateien fehlen");
}

TEST(InstallScriptLayout, EveryValueHasItsLine) {
  InstallScript s;
  s.Application = {u"name", u"folder", u"key", u"rar", u"eula", u"logo", u"icon"};
  s.PublishDetails[KeyNameRow] = u"key name";
  s.PublishDetails[CommentsRow] = u"comments";
  s.Items.DesktopIcons[0] = {u"icon 0", u"icon 0 path"};
  s.Items.ProgramGroups[0] = {u"group 0", u"group 0 title", u"group 0 path"};
  s.Items.Associations[0] = {u"ext 0", u"desc 0", u"exe 0", u"ico 0"};
  s.Items.Associations[32] = {u"ext 32", u"desc 32", u"exe 32", u"ico 32"};
  // After 23 fixed lines each slot takes 9: two for a desktop icon, three for a program group and
  // four for an association. Slot 32 starts at 24 + 32 * 9 = 312, so its association begins at
  // 317, and 33 slots end at 320.
  const std::pair<int, String> expected[] = {{1, u"name"},
                                             {2, u"folder"},
                                             {3, u""},
                                             {4, u"key"},
                                             {5, u"rar"},
                                             {6, u"eula"},
                                             {7, u"logo"},
                                             {8, u"icon"},
                                             {9, u"key name"},
                                             {23, u"comments"},
                                             {24, u"icon 0"},
                                             {25, u"icon 0 path"},
                                             {26, u"group 0"},
                                             {27, u"group 0 title"},
                                             {28, u"group 0 path"},
                                             {29, u"ext 0"},
                                             {30, u"desc 0"},
                                             {31, u"exe 0"},
                                             {32, u"ico 0"},
                                             {33, u""},
                                             {317, u"ext 32"},
                                             {320, u"ico 32"}};
  const StringList lines = InstallScriptLines(s);
  ASSERT_EQ(lines.size(), 320u);
  for (const auto& [line, value] : expected) EXPECT_EQ(lines[static_cast<size_t>(line - 1)], value) << line;
  // Reading the lines and writing them again must give the same list, which also covers the values
  // that the table leaves out.
  EXPECT_EQ(InstallScriptLines(InstallScriptFromLines(lines)), lines);
}

TEST_F(InstallScriptTest, ProjectFileIsTheSignatureThenTheScript) {
  const InstallerProject p = test::FilledProject();
  // Ties the two formats together: a line added to one of them alone breaks this comparison.
  EXPECT_EQ("QVX210713\r\n" + WrittenScript(p), JoinAnsiLines(ProjectFileLines(p)));
}

TEST_F(InstallScriptTest, SlotFiveLandsOnLines69And70AndBackInSlotFive) {
  InstallerProject p;
  ResetProject(p);
  // Slot 5 starts at 24 + 5 * 9 = 69, which is index 68 in the list. The slots before it are
  // empty, yet the icon must not move up into slot 0.
  p.Items.DesktopIcons[5] = {u"Paint", u"Bin\\Paint.exe"};
  const std::string script = WrittenScript(p);
  const StringList lines = SplitLines(FromAnsi(script));
  EXPECT_EQ(lines[68], u"Paint");
  EXPECT_EQ(lines[69], u"Bin\\Paint.exe");

  Bundle(script);
  Read();
  EXPECT_EQ(OccupiedSlots(records.Items.DesktopIcons), std::vector<int>{5});
  EXPECT_EQ(records.Items.DesktopIcons[5].Path, u"Bin\\Paint.exe");
}

TEST_F(InstallScriptTest, RoundTripFillsEveryRecord) {
  InstallerProject p = test::FilledProject();
  p.Options = {u"currentuser", u"Bin\\Paint.exe", u"fr"};
  Bundle(WrittenScript(p));
  // Together 1,000,000,000 bytes; divided by 1,048,576 that is 953.67, and the fraction is
  // dropped.
  archive.totals = {700'000'000, 300'000'000};
  Read();

  EXPECT_EQ(records.ErrorMessage, u"No Errors Were Found");
  EXPECT_FALSE(records.SupportFilesMissing);
  EXPECT_TRUE(records.HasLicence);
  EXPECT_EQ(records.Application.ApplicationName, u"Zolta Paint");
  EXPECT_EQ(records.Application.PathName, u"Zolta\\Paint");
  EXPECT_EQ(records.Application.UninstallKey, u"ZoltaPaint.key");
  EXPECT_EQ(records.Options.MainProgram, u"Bin\\Paint.exe");
  EXPECT_EQ(records.Options.Language, u"fr");
  EXPECT_EQ(records.AppicationSize, 953);
  EXPECT_EQ(archive.reads, 1);
  // Comparing both as script lines covers all the values the script carries, beyond the few
  // checked by name above.
  EXPECT_EQ(InstallScriptLines(records), InstallScriptLines(p));
}

TEST_F(InstallScriptTest, MissingScriptLeavesTheResetValues) {
  // Old values are planted so that the test can tell a reset from records that were left alone.
  records.Application.ApplicationName = u"old";
  records.Items.Associations[0].Ext = u".old";
  Read();
  EXPECT_EQ(records.ErrorMessage, u"Missing Support Files");
  EXPECT_TRUE(records.SupportFilesMissing);
  EXPECT_FALSE(records.ScriptRead);
  EXPECT_EQ(records.Application.ApplicationName, u"");
  // The path name goes back to the default install path, not to an empty text.
  EXPECT_EQ(records.Application.PathName, kDefaultInstallPath);
  EXPECT_EQ(records.Items.Associations[0].Ext, u"");
  EXPECT_EQ(archive.reads, 0);
}

// The uninstaller's bundle holds the script without the archive: enough to uninstall, not to install.
TEST_F(InstallScriptTest, MissingArchiveKeepsTheWholeScriptButNothingCanBeInstalled) {
  Bundle(WrittenScript(test::FilledProject()), false);
  Read();
  EXPECT_EQ(records.ErrorMessage, u"Missing Support Files");
  EXPECT_TRUE(records.SupportFilesMissing);
  // This flag is what tells the two cases apart: the missing files are reported the same way
  // whether or not the script could be read.
  EXPECT_TRUE(records.ScriptRead);
  EXPECT_EQ(records.Application.ApplicationName, u"Zolta Paint");
  EXPECT_EQ(records.Application.PathName, u"Zolta\\Paint");
  EXPECT_EQ(records.Application.UninstallKey, u"ZoltaPaint.key");
  // The same project gives a licence when the archive is there, so here the missing archive
  // decides.
  EXPECT_FALSE(records.HasLicence);
  EXPECT_NE(records.PublishDetails[KeyNameRow], u"");
  EXPECT_GT(CountOccupied(records.Items.DesktopIcons), 0);
  EXPECT_EQ(records.AppicationSize, 0);
  EXPECT_EQ(archive.reads, 0);
}

TEST_F(InstallScriptTest, ShortAndLongScriptsReadAsThePositionsSay) {
  struct Case {
    const char* name;
    std::string script;
    bool licence;
    String comments;
  };
  const std::string full = WrittenScript(test::FilledProject());
  const Case cases[] = {
      {"four lines", "App\r\nFolder\r\nreserved\r\nKey\r\n", false, u""},
      {"no final line end", "App\r\nFolder\r\n\r\nKey\r\n\r\nEULA", true, u""},
      {"empty", "", false, u""},
      {"licence line only", "\r\n\r\n\r\n\r\n\r\nanything\r\n", true, u""},
      {"extra lines", full + "one more\r\nand more\r\n", true, u"value O"},
  };
  // The records are shared by all rows, so each read must also clear what the row before it filled
  // in.
  for (const Case& c : cases) {
    Bundle(c.script);
    Read();
    EXPECT_FALSE(records.SupportFilesMissing) << c.name;
    EXPECT_EQ(records.HasLicence, c.licence) << c.name;
    EXPECT_EQ(records.PublishDetails[CommentsRow], c.comments) << c.name;
  }
  // The full script was read just before, so the zero program groups show that a short script
  // empties the old slots.
  Bundle("App\r\nFolder\r\nreserved\r\nKey\r\n");
  Read();
  EXPECT_EQ(records.Application.UninstallKey, u"Key");
  EXPECT_EQ(CountOccupied(records.Items.ProgramGroups), 0);
}

TEST_F(InstallScriptTest, ScriptReadErrorReachesTheCaller) {
  class UnreadableScript : public test::MemoryFileSystem {
    // Fails on reading only; the file is still found by name.
    std::string ReadFile(const String& path) const override { throw FileError(u"Cannot read " + path); }
  } unreadable;
  // The entry must exist, or the script would count as missing and the read that throws would not
  // be reached.
  unreadable.files[String(kWindows) + kBundledScript] = "";
  EXPECT_THROW(ReadInstallScript(records, {kWindows, unreadable, archive}), FileError);
}

TEST(ApplicationSize, IsUnpackedPlusPackedInWholeMegabytes) {
  struct Case {
    ArchiveTotals totals;
    std::int32_t size;
  };
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  // One byte less than a megabyte counts as 0. The sum of the largest 64-bit value and 1 would
  // wrap round to 0, and half of that value is still far too many megabytes for 32 bits; both must
  // give the largest 32-bit size instead.
  const Case cases[] = {
      {{700'000'000, 300'000'000}, 953},
      {{0, 0}, 0},
      {{1'048'575, 0}, 0},
      {{1'048'576, 1'048'576}, 2},
      {{kMax, 1}, std::numeric_limits<std::int32_t>::max()},
      {{kMax / 2, 0}, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationSizeOf(c.totals), c.size);
}

}  // namespace
}  // namespace zi
