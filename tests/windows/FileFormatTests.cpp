// FileFormatTests.cpp — the project file and the install script on the real file system,
// in the system's ANSI code page, with the system's comparison.
#include <gtest/gtest.h>

#include "builder/core/InstallScriptWriter.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/SortUnique.h"
#include "common/core/AnsiCodePage.h"
#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "common/core/TextLines.h"
#include "common/win/WinFileSystem.h"
#include "install/core/start/InstallScriptReader.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

// Supplies fixed totals in place of a real archive's, so the script tests need no readable RAR
// file.
class NoArchive : public ArchiveTotalsSource {
 public:
  ArchiveTotals ReadTotals() override { return {5'000'000, 3'000'000}; }
};

// The file name goes beyond any single Western code page, while the contents stay within one.
// Comparing the lines of both projects covers each field that the format writes, without naming
// them.
TEST(WinProjectFile, RoundTripUnderAUnicodeFileName) {
  test::WinTempFolder temp;
  const String file = temp.Path() + u"Projekt \u00FC \u4E2D.QVProj";
  InstallerProject p = test::FilledProject();
  p.Application.ApplicationName = u"Caf\u00E9";
  WriteProjectFile(p, file);
  const std::optional<InstallerProject> back = ReadProjectFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(ProjectFileLines(*back), ProjectFileLines(p));
}

TEST(WinProjectFile, CharactersOutsideTheCodePageKeepTheLayout) {
  test::WinTempFolder temp;
  const String file = temp.Path() + u"outside.QVProj";
  InstallerProject p = test::FilledProject();
  // The last character lies outside the basic plane and takes two UTF-16 units, so this text is
  // three characters but four units long.
  const String outside = u"\u4E2D\u6587\U0001F600";
  p.Application.ApplicationName = outside;
  p.PublishDetails[CommentsRow] = outside;
  WriteProjectFile(p, file);
  const std::optional<InstallerProject> back = ReadProjectFile(file);
  ASSERT_TRUE(back);
  // The loss is expected, and what remains depends on the machine's code page, so the expected
  // text goes through the same conversion and is not spelled out. The unchanged fields checked
  // next show that no line was shifted.
  EXPECT_EQ(back->Application.ApplicationName, FromAnsi(ToAnsi(outside)));
  EXPECT_EQ(back->Application.PathName, p.Application.PathName);
  EXPECT_EQ(back->Items.Associations[32].IconFile, u"app.ico");
}

// The file layer under a Unicode name, past 4 GiB (a sparse file: only the last byte is written).
TEST(WinFileStream, SeeksAndSizesPastFourGigabytesUnderAUnicodeName) {
  test::WinTempFolder temp;
  const String file = temp.Path() + u"gro\u00DF \u4E2D.bin";
  // The offset is 5368709127. Cut to 32 bits it would be 1073741831, so a seek or size that lost
  // its upper half would show up in the checks below.
  constexpr std::int64_t kFar = (std::int64_t{5} << 30) + 7;
  {
    FileStream out(file, OpenMode::Create);
    out.Seek(kFar);
    out.Write("z", 1);
    EXPECT_EQ(out.Position(), kFar + 1);
  }
  {
    FileStream in(file, OpenMode::Read);
    EXPECT_EQ(in.Size(), kFar + 1);
    in.Seek(kFar);
    char last[2] = {'?', '?'};
    // Two bytes are asked for where one is left: the read returns the short count and does not
    // throw.
    EXPECT_EQ(in.Read(last, 2), 1);
    EXPECT_EQ(last[0], 'z');
  }
  // The file still exists at this point, which is what CreateNew must refuse. Once it is removed,
  // opening it for reading must fail instead.
  EXPECT_THROW(FileStream(file, OpenMode::CreateNew), FileError);
  RemoveFileQuietly(file);
  EXPECT_THROW(FileStream(file, OpenMode::Read), FileError);
}

// The two failures are reported differently: a missing file throws, while a file that is not a
// project gives an empty result. Callers have to handle both.
TEST(WinProjectFile, MissingFileAndWrongSignature) {
  test::WinTempFolder temp;
  EXPECT_THROW(ReadProjectFile(temp.Path() + u"absent.QVProj"), FileError);
  const String file = temp.Path() + u"plain.QVProj";
  {
    FileStream plain(file, OpenMode::Create);
    const std::string text = JoinAnsiLines(ProjectFileLines(test::FilledProject()));
    plain.Write(text.data(), static_cast<std::int32_t>(text.size()));  // not encoded: wrong signature
  }
  EXPECT_FALSE(ReadProjectFile(file).has_value());
}

TEST(WinInstallScript, WrittenByTheBuilderReadByTheInstaller) {
  test::WinTempFolder windows;
  const InstallerProject p = test::FilledProject();
  WriteInstallScript(p, windows.Path() + kBundledScript);
  { FileStream archive(windows.Path() + kBundledArchive, OpenMode::Create); }

  WinFileSystem files;
  // The archive written above is empty and only has to be present, since the totals come from this
  // object.
  NoArchive archive;
  InstallerRecords records;
  ReadInstallScript(records, {windows.Path(), files, archive});

  EXPECT_FALSE(records.SupportFilesMissing);
  EXPECT_EQ(records.ErrorMessage, u"No Errors Were Found");
  EXPECT_EQ(records.Application.ApplicationName, u"Zolta Paint");
  EXPECT_EQ(records.AppicationSize, 7);
  EXPECT_TRUE(records.HasLicence);
  EXPECT_EQ(records.PublishDetails[CommentsRow], u"value O");
  EXPECT_EQ(records.Items.ProgramGroups[7].Title, u"Paint");
  EXPECT_EQ(records.Items.Associations[32].Ext, u".zpt");
}

TEST(WinInstallScript, MissingSupportFiles) {
  test::WinTempFolder windows;
  WinFileSystem files;
  NoArchive archive;
  InstallerRecords records;
  // An empty folder does not make the reader throw; it records the problem in the flag and the
  // message.
  ReadInstallScript(records, {windows.Path(), files, archive});
  EXPECT_TRUE(records.SupportFilesMissing);
  EXPECT_EQ(records.ErrorMessage, u"Missing Support Files");
}

TEST(WinSortUnique, UsesTheSystemComparison) {
  // An ordinal sort would put "Uninstall.EXE" before "b.exe", as capitals come first there. Here
  // case does not count, so b comes before U, and of "A.ICO" and "a.ico" only the first one given
  // stays.
  StringList names{u"b.exe", u"A.ICO", u"a.ico", u"Uninstall.EXE"};
  SortUnique(names);
  EXPECT_EQ(names, (StringList{u"A.ICO", u"b.exe", u"Uninstall.EXE"}));
}

TEST(WinAnsiCodePage, SystemCodePageRoundTripsItsOwnCharacters) {
  const String text = u"Caf\u00E9 \u00FC\u00DF";
  EXPECT_EQ(FromAnsi(ToAnsi(text)), text) << "code page " << GetACP();
  // Another code page may contain this character, so the question mark is expected only under
  // 1252.
  if (GetACP() == 1252) {
    EXPECT_EQ(ToAnsi(u"\u4E2D"), "?");
  }
}

}  // namespace
}  // namespace zi
