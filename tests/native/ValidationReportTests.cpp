// ValidationReportTests.cpp — the 25 findings, their counts and the verdict; the rows about the
// licence, logo and icon files.
#include <gtest/gtest.h>

#include <set>

#include "builder/core/FileFindings.h"
#include "builder/core/ProgramFindings.h"
#include "builder/core/ValidationReport.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ProjectFixtures.h"

namespace zi {
namespace {

// Runs the project checks on prepared projects and compares findings, counts and verdict with
// exact texts. Complete supplies the base project on which every row reports success, so a changed
// count can be traced to the one value a test altered. CheckProject receives nothing but the
// project; what depends on the archive or on the disk comes from ProgramFindings, given a listing,
// and FileFindings, given an in-memory file system. The tests call those two directly and compare
// their findings in the same way. Cases that change the project start from a new copy, so their
// order does not matter.
InstallerProject Complete() {
  InstallerProject p = test::FilledProject();
  p.Items.DesktopIcons[0] = {u"Paint", u"Paint.exe"};
  p.Items.ProgramGroups[0] = {u"Zolta", u"Paint", u"Paint.exe"};
  p.Items.Associations[0] = {u".zpt", u"Picture", u"Paint.exe", u"app.ico"};
  return p;
}

// Returns row numbers counted from 1, in ascending order, while Findings is indexed from 0:
// Findings[9] is row 10. Callers compare the whole list, so a finding that moves to another row
// fails the test even when the counts stay the same.
std::vector<size_t> RowsOfKind(const ProjectReport& r, FindingKind kind) {
  std::vector<size_t> rows;
  for (size_t i = 0; i < r.Findings.size(); ++i) {
    if (r.Findings[i].Kind == kind) rows.push_back(i + 1);
  }
  return rows;
}

// The counts and the row lists check each other: rows 5 and 12 to 25 are the 15 infos, and 7 + 2 +
// 15 + 1 gives the 25 fixed rows.
TEST(ValidationReport, StartUpProjectHasSevenErrorsTwoWarningsFifteenInfosOneSuccess) {
  InstallerProject p;
  ResetProject(p);
  const ProjectReport r = CheckProject(p);
  EXPECT_EQ(r.Errors, 7);
  EXPECT_EQ(r.Notice, 2);
  EXPECT_EQ(r.Info, 15);
  EXPECT_EQ(r.Success, 1);
  EXPECT_EQ(RowsOfKind(r, FindingKind::Error), (std::vector<size_t>{1, 2, 3, 4, 8, 9, 11}));
  EXPECT_EQ(RowsOfKind(r, FindingKind::Warning), (std::vector<size_t>{6, 7}));
  // Row 10 succeeds on a reset project because ResetProject leaves the uninstall string filled in.
  EXPECT_EQ(RowsOfKind(r, FindingKind::Success), std::vector<size_t>{10});
  EXPECT_EQ(r.Findings[9].Description, u"Success - Field Uninstall String Is Populated");
  // The order is errors, warnings, infos, successes, with a carriage return between the numbers
  // and none at the end.
  EXPECT_EQ(CountsText(r), u"7\r2\r15\r1");
  // Errors outrank the two warnings that are also present.
  EXPECT_EQ(VerdictOf(r).Picture, VerdictPicture::Errors);
}

// Two reports, one from a reset project and one from a complete project, give both wordings of a
// row, so one table can hold them side by side.
TEST(ValidationReport, RowsReadAsTheAuthorSeesThem) {
  InstallerProject empty;
  ResetProject(empty);
  const ProjectReport missing = CheckProject(empty);
  const ProjectReport present = CheckProject(Complete());
  struct Row {
    size_t row;
    const char16_t* whenMissing;
    const char16_t* whenPresent;
    const char16_t* location;
  };
  // Texts are compared character for character, so a wording changed in the report has to be
  // changed here too. Row 3 reads "Uninstall Key Specified" without the usual prefix although it
  // counts as a success; the kind of a finding must therefore come from its Kind and not from its
  // text.
  const Row rows[] = {
      {1, u"Error - No Application Name Specified", u"Success - Application Name Has Been Specified",
       u"Program Details"},
      {2, u"Error - No Application Path Specified", u"Success - Application Path Has Been Specified",
       u"Program Details"},
      {3, u"Error - No Uninstall Key Specified", u"Uninstall Key Specified", u"Program Details"},
      {4, u"Error - No RAR File Selected", u"Success - RAR File Has Been Selected", u"Program Details"},
      {5, u"Info - EULA Not Used", u"Success - EULA Has Been Selectged", u"Program Details"},
      {6, u"Warning - Default logo will be used", u"Success - Logo Has Been Selected", u"Program Details"},
      {7, u"Warning - Default EXE Icon will be used", u"Success - EXE Icon Has Been Selected", u"Program Details"},
      {8, u"Error - Field Key Name Not Populated", u"Success - Field Key Name Is Populated", u"Publish Details"},
      {11, u"Error - Field Display Icon Not Populated", u"Success - Field Display Icon Is Populated",
       u"Publish Details"},
      {12, u"Info - Field Modify Path Not Populated", u"Success - Field Modify Path Is Populated", u"Publish Details"},
      {20, u"Info - Field Read Me Not Populated", u"Success - Field Read Me Is Populated", u"Publish Details"},
      {22, u"Info - Field Comments Not Populated", u"Success - Field Comments Is Populated", u"Publish Details"},
      {23, u"Info - No Desktop Icons Will Be Present", u"Success - Desktop Icons Have Been Defined", u"Desktop Icons"},
      {24, u"Info - No Program Groups Will Be Presnet", u"Success - Program Groups Have Been Defined",
       u"Program Groups"},
      {25, u"Info - No Program Assoications Will Be Present", u"Success - Program Assoications Have Been Defined",
       u"Program Assoications"},
  };
  for (const Row& r : rows) {
    // The table counts rows from 1, the vector from 0. The row number is printed on failure
    // because the loop would otherwise not show which entry was wrong.
    EXPECT_EQ(missing.Findings[r.row - 1].Description, r.whenMissing) << r.row;
    EXPECT_EQ(present.Findings[r.row - 1].Description, r.whenPresent) << r.row;
    EXPECT_EQ(present.Findings[r.row - 1].Location, r.location) << r.row;
  }
}

// A path name that would leave Program Files, or name no folder Windows makes, is an error
// of the path row: the compile stops there.
TEST(ValidationReport, APathNameMustNameAFolderBelowProgramFiles) {
  // The first three would lead elsewhere: by climbing with "..", by naming a drive, and by
  // starting at the root of one. NUL is a reserved device name, and Windows drops the dot at the
  // end of "Apps.", so the folder made would have another name.
  for (const char16_t* name : {u"..\\..\\windows\\Temp\\HO", u"C:\\Apps", u"\\Apps", u"NUL", u"Apps."}) {
    InstallerProject p = Complete();
    p.Application.PathName = name;
    const ProjectReport r = CheckProject(p);
    // Index 1 is row 2, the path row. A refused name does not add a row: the same row turns from
    // success to error, with a text that differs from the one for an empty path.
    EXPECT_EQ(r.Findings[1].Kind, FindingKind::Error) << ToUtf8(name);
    EXPECT_EQ(r.Findings[1].Description, u"Error - Application Path Must Name A Folder Below Program Files");
    // Exactly one error shows that the refused name does not spill over into other rows.
    EXPECT_EQ(r.Errors, 1) << ToUtf8(name);
  }
}

// An option reports only once set, after every other row.
TEST(ValidationReport, TheInstallScopeIsReportedOnceSetAndMustBeKnown) {
  // "Choose" with a capital passes, so the case of the letters does not matter, while "everyone"
  // is refused for not being one of the three words.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"currentuser", u"Success - Install Scope Has Been Chosen"},
      {u"Choose", u"Success - Install Scope Has Been Chosen"},
      {u"everyone", u"Error - Install Scope Must Be allusers, currentuser Or choose"},
  };
  for (const auto& [scope, row] : cases) {
    InstallerProject p = Complete();
    p.Options.InstallScope = scope;
    const ProjectReport r = CheckProject(p);
    // The 25 fixed rows plus the option's own make 26. This has to be an ASSERT: with 25 rows,
    // back() would be row 25, and the comparison below would judge the wrong finding.
    ASSERT_EQ(r.Findings.size(), 26u) << ToUtf8(scope);
    EXPECT_EQ(r.Findings.back().Description, row);
  }
}

// The compile refuses a language the installer does not speak.
TEST(ValidationReport, TheInstallerLanguageIsReportedOnceSetAndMustBeKnown) {
  // The match is on the whole code: "zh" is refused although "zh-Hans" is accepted, and "deutsch"
  // is refused although it starts with "de".
  const std::pair<const char16_t*, FindingKind> cases[] = {{u"de", FindingKind::Success},
                                                           {u"auto", FindingKind::Success},
                                                           {u"zh-Hans", FindingKind::Success},
                                                           {u"deutsch", FindingKind::Error},
                                                           {u"zh", FindingKind::Error}};
  for (const auto& [language, kind] : cases) {
    InstallerProject p = Complete();
    p.Options.Language = language;
    const ProjectReport r = CheckProject(p);
    ASSERT_EQ(r.Findings.size(), 26u) << ToUtf8(language);
    EXPECT_EQ(r.Findings.back().Kind, kind) << ToUtf8(language);
    // The wording follows from the expected kind, and the error text lists the accepted values, so
    // adding a language changes this text as well.
    EXPECT_EQ(r.Findings.back().Description, kind == FindingKind::Success
                                                 ? u"Success - Installer Language Has Been Chosen"
                                                 : u"Error - Installer Language Must Be auto, en, de, fr, es, ja, "
                                                   u"zh-Hans Or ar");
  }
}

// The main program's own row judges its name; the archive's listing, whether the install writes it.
TEST(ValidationReport, TheMainProgramIsReportedOnceSetAndMustBeAProgramOfTheArchive) {
  // Tools.exe stands in the list of entries and again in the last list, next to the folder Bin.
  // Its case below expects "not found", so a name ending in .exe is not enough for an entry to
  // count as a program.
  const ArchiveListing listing{
      {u"Bin", u"Bin\\Paint.exe", u"Tools.exe", u"Readme.txt"}, 0, u"", {}, {u"Bin", u"Tools.exe"}};
  const String mustBeAProgram = u"Error - Main Program Must Be A Program (.exe) Below The Install Folder";
  // The two verdicts are independent: CheckProject sees the name alone, ProgramFindings sees the
  // name and the listing. Keeping them apart shows which of the two speaks in each case.
  struct Case {
    const char16_t* program;
    std::optional<String> row;      // the option's own row; none: no row
    std::optional<String> finding;  // the archive's verdict on it; none: nothing to say
  };
  // "bin/PAINT.EXE" finds Bin\Paint.exe, so letter case and the kind of slash are ignored, but
  // plain "Paint.exe" does not, because the folder belongs to the name. Readme.txt is in the
  // archive and still fails as a program. Where the option's own row is an error the archive adds
  // nothing, so one mistake is reported once.
  const Case cases[] = {
      {u"", std::nullopt, std::nullopt},
      {u"Bin\\Paint.exe", u"Success - Main Program Has Been Chosen", std::nullopt},
      {u"bin/PAINT.EXE", u"Success - Main Program Has Been Chosen", std::nullopt},
      {u"Paint.exe", u"Success - Main Program Has Been Chosen",
       u"Error - Main Program Not Found In The RAR File: Paint.exe"},
      {u"Tools.exe", u"Success - Main Program Has Been Chosen",
       u"Error - Main Program Not Found In The RAR File: Tools.exe"},
      {u"Readme.txt", mustBeAProgram, std::nullopt},
      {u"..\\Bin\\Paint.exe", mustBeAProgram, std::nullopt},
      {u"C:\\Windows\\notepad.exe", mustBeAProgram, std::nullopt},
      {u"Bin\\nul.exe", mustBeAProgram, std::nullopt},
  };
  for (const Case& c : cases) {
    InstallerProject p = Complete();
    p.Options.MainProgram = c.program;
    const ProjectReport r = CheckProject(p);
    // An empty option adds no row, which leaves 25; a filled one adds its row whether the name is
    // accepted or refused, which makes 26.
    ASSERT_EQ(r.Findings.size(), c.row ? 26u : 25u) << ToUtf8(c.program);
    if (c.row) {
      EXPECT_EQ(r.Findings.back().Description, *c.row) << ToUtf8(c.program);
    }
    const std::vector<Finding> findings = ProgramFindings(p, listing);
    ASSERT_EQ(findings.size(), c.finding ? 1u : 0u) << ToUtf8(c.program);
    // Without a finding the vector is empty, and findings[0] below must not be touched.
    if (!c.finding) continue;
    EXPECT_EQ(findings[0].Kind, FindingKind::Error);
    EXPECT_EQ(findings[0].Description, *c.finding);
  }
  InstallerProject unread = Complete();
  unread.Options.MainProgram = u"Paint.exe";
  // A listing with an error text and no entries does not lead to "not found": whether the program
  // is there is unknown, and a second error would hide the real cause.
  EXPECT_TRUE(ProgramFindings(unread, {{}, 0, u"not a RAR archive"}).empty()) << "the archive's own row says why";
}

// The baseline of the other tests: if Complete stops being all success, their expected counts no
// longer hold, so look here first when many of them fail together.
TEST(ValidationReport, CompleteProjectIsAllSuccess) {
  const ProjectReport r = CheckProject(Complete());
  EXPECT_EQ(r.Success, 25);
  EXPECT_EQ(r.Errors + r.Notice + r.Info, 0);
  EXPECT_EQ(VerdictOf(r).Picture, VerdictPicture::Complete);
  // Compared as a String, the characters count; two character pointers would be compared by
  // address.
  EXPECT_EQ(String(VerdictOf(r).Text), u"Your project is complete and may be compiled when ready.");
}

TEST(ValidationReport, OneMissingValueDecidesTheVerdict) {
  // change is a plain function pointer, so the lambdas in the table cannot capture anything and
  // must do their work on the project passed in.
  struct Case {
    const char* name;
    void (*change)(InstallerProject&);
    int errors, notice, info;
    VerdictPicture picture;
  };
  // The worst kind present decides: an error beats a warning, a warning beats an info, and an info
  // alone still leaves the project complete. A name of one blank counts as present, since the
  // check is for empty. Clearing the whole Application part gives 4 errors (rows 1 to 4), 2
  // warnings (rows 6 and 7) and 1 info (row 5), while the publish rows stay successes.
  const Case cases[] = {
      {"no logo", [](InstallerProject& p) { p.Application.LogoFileName.clear(); }, 0, 1, 0, VerdictPicture::Warnings},
      {"no EULA", [](InstallerProject& p) { p.Application.EulaFileName.clear(); }, 0, 0, 1, VerdictPicture::Complete},
      {"no display name", [](InstallerProject& p) { p.PublishDetails[DisplayNameRow].clear(); }, 1, 0, 0,
       VerdictPicture::Errors},
      {"blank name is present", [](InstallerProject& p) { p.Application.ApplicationName = u" "; }, 0, 0, 0,
       VerdictPicture::Complete},
      {"error and warning", [](InstallerProject& p) { p.Application = {}; }, 4, 2, 1, VerdictPicture::Errors},
      {"no desktop icons left", [](InstallerProject& p) { p.Items.DesktopIcons = {}; }, 0, 0, 1,
       VerdictPicture::Complete},
  };
  for (const Case& c : cases) {
    InstallerProject p = Complete();
    c.change(p);
    const ProjectReport r = CheckProject(p);
    EXPECT_EQ(r.Errors, c.errors) << c.name;
    EXPECT_EQ(r.Notice, c.notice) << c.name;
    EXPECT_EQ(r.Info, c.info) << c.name;
    // Whatever is missing, the fixed rows change their kind but do not disappear, so the four
    // counts keep adding up to 25.
    EXPECT_EQ(r.Errors + r.Notice + r.Info + r.Success, 25) << c.name;
    EXPECT_EQ(VerdictOf(r).Picture, c.picture) << c.name;
  }
}

// The blank in front of each type text is part of the expected string. The image indexes belong to
// the kinds as pairs, so reordering the images means changing ViewOf and these numbers together.
TEST(ValidationReport, KindsShowTheirTypeTextAndImage) {
  EXPECT_EQ(String(ViewOf(FindingKind::Success).TypeText), u" Success");
  EXPECT_EQ(ViewOf(FindingKind::Success).ImageIndex, 4);
  EXPECT_EQ(String(ViewOf(FindingKind::Error).TypeText), u" Error");
  EXPECT_EQ(ViewOf(FindingKind::Error).ImageIndex, 3);
  EXPECT_EQ(String(ViewOf(FindingKind::Warning).TypeText), u" Warning");
  EXPECT_EQ(ViewOf(FindingKind::Warning).ImageIndex, 2);
  EXPECT_EQ(String(ViewOf(FindingKind::Info).TypeText), u" Info");
  EXPECT_EQ(ViewOf(FindingKind::Info).ImageIndex, 6);
}

TEST(ValidationReport, AScreenReaderHearsEachRowsKindFirstAndTheCountsWithTheirCaptions) {
  // The spoken word comes from Kind and not from the description, which is why the second row says
  // "Warning" twice. Info is spoken in full as "Information". An empty location leaves out the
  // comma too, as in "Success: Archive read".
  const std::pair<Finding, const char16_t*> rows[] = {
      {{FindingKind::Error, u"Application Name Missing", u"Program Details"},
       u"Error: Application Name Missing, Program Details"},
      {{FindingKind::Warning, u"Warning - Field Publisher Not Populated", u"Publish Details"},
       u"Warning: Warning - Field Publisher Not Populated, Publish Details"},
      {{FindingKind::Info, u"Info - No Desktop Icons Will Be Present", u"Desktop Icons"},
       u"Information: Info - No Desktop Icons Will Be Present, Desktop Icons"},
      {{FindingKind::Success, u"Archive read", u""}, u"Success: Archive read"},
  };
  for (const auto& [finding, spoken] : rows) EXPECT_EQ(SpokenFinding(finding), spoken);

  InstallerProject p;
  ResetProject(p);
  // These are the counts of the start-up project again, 7, 2, 15 and 1, in the same order as
  // CountsText but with a caption before each number.
  EXPECT_EQ(SpokenCounts(CheckProject(p)), u"Errors : 7, Warnings : 2, Information : 15, Successful : 1");
}

// Files that exist but cannot be read, as a file another program holds locked.
class LockedFiles : public test::MemoryFileSystem {
 public:
  // Paths listed here should also be in files: the file is then found as usual, and the failure
  // comes when its start is read.
  std::set<String> unreadable;
  std::string ReadFileStart(const String& path, std::size_t count) const override {
    if (unreadable.contains(path)) throw FileError(u"Cannot read file \"" + path + u"\".");
    // Paths that are not listed are read as in the base class, so one locked file can stand among
    // readable ones.
    return MemoryFileSystem::ReadFileStart(path, count);
  }
};

// The installer shows the licence as rich or plain text and the logo as a bitmap, and the compile
// puts the icon into Install.EXE: a file of another kind, judged by its leading bytes, or none at
// all is an error.
TEST(FileFindings, TheLicenceLogoAndIconMustBeFilesOfTheirKinds) {
  const InstallerProject project = test::FilledProject();
  const String eula = project.Application.EulaFileName, logo = project.Application.LogoFileName,
               icon = project.Application.ExeIconFileName;
  // The length of 22 is needed because the bytes contain zeros, the very first one included; built
  // without a length, the string would end at once and be empty. The same holds for the two cases
  // below that pass 6.
  const std::string tooShortIcon = std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\xFF\0\0\0\x16\0\0\0", 22) + "ICON";
  // No bytes means the file does not exist, which differs from a file that exists and is empty.
  struct Case {
    String file;
    std::optional<std::string> bytes;  // none: no such file
    std::optional<String> finding;     // none: the file is as it should be
  };
  // Each field has its own idea of the right kind: the small bitmap passes as the logo and fails
  // as the icon. "BM logo" begins with the letters of a bitmap and is still refused, so those two
  // letters are not enough. Plain licence text in single bytes passes, the UTF-16 text does not.
  const Case cases[] = {
      {eula, std::nullopt, u"Error - EULA File Not Found: " + eula},
      {eula, std::string("MZ\x90\0\3\0", 6), u"Error - EULA File Is Not An RTF Or Text File: " + eula},
      {eula, std::string("\xFF\xFEL\0i\0", 6), u"Error - EULA File Is Not An RTF Or Text File: " + eula},
      {eula, "{\\rtf1\\ansi Licence}", std::nullopt},
      {eula, "Licence\r\n\tPlain text is shown as it is.\r\n", std::nullopt},
      {logo, std::nullopt, u"Error - Logo File Not Found: " + logo},
      {logo, "BM logo", u"Error - Logo File Is Not A Bitmap: " + logo},
      {logo, "\x89PNG\r\n\x1A\n", u"Error - Logo File Is Not A Bitmap: " + logo},
      {logo, test::SmallBitmap(), std::nullopt},
      {icon, std::nullopt, u"Error - EXE Icon File Not Found: " + icon},
      {icon, test::SmallBitmap(), u"Error - EXE Icon File Is Not An Icon: " + icon},
      {icon, tooShortIcon, u"Error - EXE Icon File Is Not An Icon: " + icon},
      {icon, test::SmallIcon(), std::nullopt},
  };
  for (const Case& c : cases) {
    test::MemoryFileSystem files;
    // All three files start out good in every case, so a finding can come only from the one file
    // the case replaces or removes.
    files.files = {{eula, "{\\rtf1}"}, {logo, test::SmallBitmap()}, {icon, test::SmallIcon()}};
    if (c.bytes) {
      files.files[c.file] = *c.bytes;
    } else {
      files.files.erase(c.file);
    }
    const std::vector<Finding> findings = FileFindings(project, files);
    // The count is asserted first: it catches an extra finding about one of the good files, and it
    // guards the access to findings[0] below.
    ASSERT_EQ(findings.size(), c.finding ? 1u : 0u) << ToUtf8(c.file) << " " << c.bytes.value_or("none");
    if (!c.finding) continue;
    EXPECT_EQ(findings[0].Kind, FindingKind::Error);
    EXPECT_EQ(findings[0].Description, *c.finding);
    EXPECT_EQ(findings[0].Location, u"Program Details");
  }

  // A third outcome beside "not found" and "of another kind": the logo is there and its bytes are
  // good, but reading throws. FileFindings has to turn the exception into a finding and still
  // judge the other two files.
  LockedFiles locked;
  locked.files = {{eula, "{\\rtf1}"}, {logo, test::SmallBitmap()}, {icon, test::SmallIcon()}};
  locked.unreadable = {logo};
  const std::vector<Finding> findings = FileFindings(project, locked);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].Description, u"Error - Logo File Cannot Be Read: " + logo);

  // The file system is empty as well, so an attempt to look up an empty name would show as "not
  // found". Empty fields are left to rows 5 to 7 of the project report.
  InstallerProject none = project;
  none.Application.EulaFileName.clear();
  none.Application.LogoFileName.clear();
  none.Application.ExeIconFileName.clear();
  EXPECT_TRUE(FileFindings(none, test::MemoryFileSystem{}).empty()) << "an empty value is the field's own row";
}

}  // namespace
}  // namespace zi
