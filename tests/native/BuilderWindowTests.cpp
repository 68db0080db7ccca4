// BuilderWindowTests.cpp — the builder window's bound values, file choices, publish details and archive listing.
#include <gtest/gtest.h>

#include "tests/support/BuilderFakes.h"
#include "tests/support/ProjectFixtures.h"

namespace zi {
namespace {

// Drives the builder window through fakes and checks what each user action leaves behind. A test
// scripts the answers first, a dialog's path or an archive's listing, then calls one window method
// as the user would. It then reads the outcome in three places: the bound value in the project,
// what the view shows, and the rows of the latest report. The project's Modified flag is shared by
// all these steps, so tests clear it before an action whose effect on it they check.
class BuilderWindowTest : public ::testing::Test, protected test::BuilderHarness {
 protected:
  void SetUp() override {
    // Starting comes before the flag is cleared, so whatever it does to the project cannot be
    // mistaken for a change made by the test.
    commands.Start({});
    project.Modified = false;
  }
};

TEST_F(BuilderWindowTest, TypedDetailsAreStoredAndReChecked) {
  // Pairs each typed box with the member it must write and the report row that judges it, so a box
  // bound to the wrong field fails on its own pass.
  const std::tuple<DetailBox, String ApplicationDetails::*, int> cases[] = {
      {DetailBox::ApplicationName, &ApplicationDetails::ApplicationName, 0},
      {DetailBox::PathName, &ApplicationDetails::PathName, 1},
      {DetailBox::UninstallKey, &ApplicationDetails::UninstallKey, 2}};
  for (const auto& [box, value, row] : cases) {
    // Cleared on each pass, as the flag left set by the previous box would otherwise satisfy the
    // check below.
    project.Modified = false;
    window.DetailChanged(box, u"x");
    EXPECT_EQ(project.Application.*value, u"x");
    // Compares addresses, not text: the binding must reach the very member of this project, where
    // an equal string held elsewhere would not do.
    EXPECT_EQ(&BoundValue(box).Of(project), &(project.Application.*value));
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(Row(row).Kind, FindingKind::Success);
  }
  project.Modified = false;
  // The four file boxes refuse typed text. Their values stay empty and the flag cleared above
  // stays false, so a path enters only through a file choice.
  for (const DetailBox box :
       {DetailBox::RarFileName, DetailBox::EulaFileName, DetailBox::LogoFileName, DetailBox::ExeIcon}) {
    window.DetailChanged(box, u"typed.txt");
    EXPECT_EQ(ValueOf(project, BoundValue(box)), u"");
  }
  EXPECT_FALSE(project.Modified);
}

// The list's entries stand for the project's values, all users being the value left empty.
TEST_F(BuilderWindowTest, TheInstallScopeListSetsTheProjectsValue) {
  // Entry 0 comes last on purpose: the empty value must then replace "choose", while at the start
  // it could match a value that was empty already.
  for (const auto& [choice, value] :
       {std::pair{size_t{1}, u"currentuser"}, std::pair{size_t{2}, u"choose"}, std::pair{size_t{0}, u""}}) {
    project.Modified = false;
    window.InstallScopePicked(choice);
    EXPECT_EQ(project.Options.InstallScope, value);
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(ScopeChoiceOf(value), choice);
  }
  // Reading is wider than writing: "AllUsers" shows as entry 0, although picking entry 0 stores
  // the empty value.
  EXPECT_EQ(ScopeChoiceOf(u"AllUsers"), size_t{0});
  project.Options.InstallScope = u"everyone";
  window.ShowProject();
  EXPECT_EQ(view.scope, std::nullopt) << "a value the list does not hold chooses no entry";
  // The value was written straight into the project, so the session is told of the change before
  // the report is read.
  window.Session().Changed();
  EXPECT_EQ(reportView.last->Findings.back().Kind, FindingKind::Error);
}

// The first entry leaves the value empty (the user's display language); the others fix a language by its code,
// and a project's value in any case or "auto" shows as its entry.
TEST_F(BuilderWindowTest, TheInstallerLanguageListSetsTheProjectsValue) {
  ASSERT_EQ(LanguageChoices().size(), size_t{8});
  // As with the scope list, entry 0 is picked last so that clearing the value is a real change
  // from "ar".
  for (const auto& [choice, value] : {std::pair{size_t{2}, u"de"}, std::pair{size_t{6}, u"zh-Hans"},
                                      std::pair{size_t{7}, u"ar"}, std::pair{size_t{0}, u""}}) {
    project.Modified = false;
    window.InstallerLanguagePicked(choice);
    EXPECT_EQ(project.Options.Language, value);
    EXPECT_TRUE(project.Modified);
  }
  for (const auto& [value, shown] :
       {std::pair{u"FR", std::optional<size_t>{3}}, std::pair{u"auto", std::optional<size_t>{0}},
        std::pair{u"klingon", std::optional<size_t>{}}}) {
    project.Options.Language = value;
    window.ShowProject();
    EXPECT_EQ(view.language, shown) << ToUtf8(value);
  }
}

// The list holds none, then the archive's programs but the uninstaller; a pick sets the project's value,
// and a value the list does not hold chooses no entry, as the report's error says.
TEST_F(BuilderWindowTest, TheMainProgramListOffersTheArchivesProgramsAndSetsTheProjectsValue) {
  EXPECT_EQ(view.mainPrograms, StringList{u""});
  // Folders appear among the names too, so "Old.exe" passes the extension test and is ruled out
  // only by being in FolderNames. "Tool.EXE" shows that the extension's case does not matter.
  lister.listing.Names = {u"Bin", u"Bin\\Paint.exe", u"Readme.txt", u"Tool.EXE", u"Old.exe"};
  lister.listing.FolderNames = {u"Bin", u"Old.exe"};
  dialogs.answers = {u"C:\\src\\Paint.rar"};
  window.Browse(FileRow::Rar);
  EXPECT_EQ(view.mainPrograms, (StringList{u"", u"Bin\\Paint.exe", u"Tool.EXE"}));
  EXPECT_EQ(view.mainProgram, size_t{0});

  for (const auto& [choice, value] :
       {std::pair{size_t{1}, u"Bin\\Paint.exe"}, std::pair{size_t{0}, u""}, std::pair{size_t{2}, u"Tool.EXE"}}) {
    project.Modified = false;
    window.MainProgramPicked(choice);
    EXPECT_EQ(project.Options.MainProgram, value);
    EXPECT_TRUE(project.Modified);
  }
  // The list holds three entries, 0 to 2, so 3 is the first index past its end and the earlier
  // pick must survive.
  window.MainProgramPicked(3);
  EXPECT_EQ(project.Options.MainProgram, u"Tool.EXE") << "past the list changes nothing";
  // The chosen program's finding takes the first row after the fixed ones and pushes the archive's
  // finding behind it. With no program chosen, the archive's finding takes that row itself.
  EXPECT_EQ(Row(kFindingCount).Description, u"Success - Main Program Has Been Chosen");
  EXPECT_EQ(reportView.last->Findings.back().Description, u"Success - RAR File Can Be Read");

  // Case and the kind of slash are ignored in a match, but the folder is not: "bin/paint.EXE"
  // finds entry 1, while a bare "Paint.exe" finds none.
  const std::pair<const char16_t*, std::optional<size_t>> shown[] = {
      {u"bin/paint.EXE", size_t{1}}, {u"Paint.exe", std::nullopt}, {u"Uninstall.EXE", std::nullopt}};
  for (const auto& [value, choice] : shown) {
    project.Options.MainProgram = value;
    window.ShowProject();
    EXPECT_EQ(view.mainProgram, choice) << ToUtf8(value);
  }
  // The loop left "Uninstall.EXE" in the project, and that is the name the error has to give.
  window.Session().Changed();
  EXPECT_EQ(reportView.last->Findings.back().Description,
            u"Error - Main Program Not Found In The RAR File: Uninstall.EXE");
}

TEST_F(BuilderWindowTest, BrowseStoresTheChosenFileAndCancelChangesNothing) {
  struct Case {
    FileRow row;
    const char16_t* filter;
    const char16_t* extension;
    DetailBox box;
    int reportRow;
    const char16_t* finding;
  };
  const Case cases[] = {{FileRow::Rar, u"RAR Compressed File|*.RAR", u".RAR", DetailBox::RarFileName, 3,
                         u"Success - RAR File Has Been Selected"},
                        {FileRow::Eula, u"Rich Text File|*.RTF", u".Rtf", DetailBox::EulaFileName, 4,
                         u"Success - EULA Has Been Selectged"},
                        {FileRow::Logo, u"Bitmaps (*.bmp)|*.bmp", u".BMP", DetailBox::LogoFileName, 5,
                         u"Success - Logo Has Been Selected"},
                        {FileRow::ExeIcon, u"Icons (*.ico)|*.ico", u".Ico", DetailBox::ExeIcon, 6,
                         u"Success - EXE Icon Has Been Selected"}};
  for (const Case& c : cases) {
    const int shown = reportView.shown;
    // An empty answer stands for a cancelled dialog, after which neither a new report nor a change
    // to the project may follow.
    dialogs.answers = {u""};
    window.Browse(c.row);
    EXPECT_EQ(dialogs.shown.back().second.Filter, String(c.filter));
    EXPECT_EQ(dialogs.shown.back().second.DefaultExt, String(c.extension));
    EXPECT_FALSE(dialogs.shown.back().first);
    EXPECT_EQ(reportView.shown, shown);
    EXPECT_FALSE(project.Modified);

    dialogs.answers = {u"C:\\src\\chosen"};
    window.Browse(c.row);
    EXPECT_EQ(ValueOf(project, BoundValue(c.box)), u"C:\\src\\chosen");
    EXPECT_EQ(view.details[c.box], u"C:\\src\\chosen");
    EXPECT_EQ(Row(c.reportRow).Description, c.finding);
    EXPECT_TRUE(project.Modified);
    // The next row begins with a cancel that expects an unmodified project, so the flag set by
    // this choice has to go.
    project.Modified = false;
  }
  // All four rows were given the same path, yet only one listing was asked for: the archive row
  // reads its file as an archive, and the other rows and the cancels do not.
  EXPECT_EQ(lister.asked, StringList{u"C:\\src\\chosen"});
}

TEST_F(BuilderWindowTest, ChoosingAnArchiveFillsTheFileViewAndEveryChoiceList) {
  lister.listing.Names = {u"App.exe", u"app.ico", u"Docs\\Readme.txt"};
  // 5 x 1024 x 1024 bytes, which the view shows as 5 MB.
  lister.listing.UnCompressedSize = 5'242'880;
  dialogs.answers = {u"C:\\src\\Paint.rar"};
  window.Browse(FileRow::Rar);
  // The uninstaller is added after the archive's own names, so three listed entries give the total
  // of 4 below.
  EXPECT_EQ(project.ArchiveFileList, (StringList{u"App.exe", u"app.ico", u"Docs\\Readme.txt", u"Uninstall.EXE"}));
  EXPECT_EQ(view.files, project.ArchiveFileList);
  EXPECT_EQ(view.totalFiles, u"Total Files : 4");
  EXPECT_EQ(view.archiveSize, u"Archive Size : 5 MB");
  EXPECT_EQ(view.displayIcons, StringList{u"app.ico"});
  EXPECT_EQ(itemView.Choices(ItemList::DesktopIcons, DesktopIconInput::Path), project.ArchiveFileList);
  EXPECT_EQ(itemView.Choices(ItemList::Associations, AssociationInput::ExeFile),
            (StringList{u"App.exe", u"Uninstall.EXE"}));
  EXPECT_TRUE(prompts.shown.empty());

  window.DisplayIconPicked(0);
  EXPECT_EQ(project.PublishDetails[DisplayIconRow], u"app.ico");
  EXPECT_EQ(view.publish[DisplayIconRow], u"app.ico");
  EXPECT_EQ(Row(10).Kind, FindingKind::Success);

  // A failed listing has no names, a size of 0 and an error text. The import must drop the
  // previous archive's files, leaving just the uninstaller, and warn once with the path.
  lister.listing = {{}, 0, u"Cannot read the archive: not a RAR archive"};
  window.ImportRarFile(u"C:\\src\\Broken.rar");
  EXPECT_EQ(view.files, StringList{u"Uninstall.EXE"});
  EXPECT_TRUE(view.displayIcons.empty());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].first, MessageKind::Warning);
  EXPECT_NE(prompts.shown[0].second.find(u"C:\\src\\Broken.rar"), String::npos);
}

// The report checks the archive with the same listing the import made; every keystroke reuses it
// and a compile reads the archive again, as it may have been rebuilt under its name.
TEST_F(BuilderWindowTest, TheReportRefusesAnArchiveTheInstallerWouldRefuse) {
  lister.listing.Names = {u"App.exe", u"..\\..\\Windows\\evil.dll"};
  dialogs.answers = {u"C:\\src\\Paint.rar"};
  window.Browse(FileRow::Rar);
  // No main program is chosen, so the archive's finding is the single row beyond the fixed ones.
  ASSERT_EQ(reportView.last->Findings.size(), static_cast<size_t>(kFindingCount) + 1);
  EXPECT_EQ(Row(kFindingCount).Kind, FindingKind::Error);
  EXPECT_EQ(Row(kFindingCount).Description,
            u"Error - The archive entry \"..\\..\\Windows\\evil.dll\" would be written outside the install "
            u"folder, so it is refused.");
  EXPECT_EQ(lister.asked.size(), 1u);

  // Only the fake's answer changes here; the window sees it once it asks again, which the count of
  // listings proves.
  lister.listing.Names = {u"App.exe"};
  window.DetailChanged(DetailBox::ApplicationName, u"Paint 2");
  EXPECT_EQ(Row(kFindingCount).Kind, FindingKind::Error) << "a keystroke does not read the archive again";
  window.Session().CheckBeforeCompile();
  EXPECT_EQ(Row(kFindingCount).Description, u"Success - RAR File Can Be Read");
  EXPECT_EQ(lister.asked.size(), 2u);
}

// The licence, logo and icon are looked at on every check, as the archive is: one that is missing
// or of another kind is an error row until the file is there.
TEST_F(BuilderWindowTest, TheReportLooksAtTheLicenceLogoAndIconFiles) {
  dialogs.answers = {u"C:\\src\\Logo.bmp"};
  window.Browse(FileRow::Logo);
  // This refers into the current report, so it is read before the next change brings a new one.
  const Finding& last = reportView.last->Findings.back();
  EXPECT_EQ(last.Kind, FindingKind::Error);
  EXPECT_EQ(last.Description, u"Error - Logo File Not Found: C:\\src\\Logo.bmp");
  const int errors = reportView.last->Errors;

  files.files[u"C:\\src\\Logo.bmp"] = test::SmallBitmap();
  window.DetailChanged(DetailBox::ApplicationName, u"Paint");
  // Two errors go at once because the application name was still empty in the first report.
  EXPECT_EQ(reportView.last->Errors, errors - 2) << "the name is given and the logo is found";
  EXPECT_EQ(reportView.last->Findings.back().Description.find(u"Logo File"), String::npos);
}

TEST_F(BuilderWindowTest, ClearEmptiesAFileNameButNeverTheArchive) {
  project.Application.RarFileName = u"a.rar";
  project.Application.LogoFileName = u"Logo.bmp";
  window.Clear(FileRow::Rar);
  EXPECT_EQ(project.Application.RarFileName, u"a.rar");
  // The fields were set directly, which does not touch the flag, so a true value here could come
  // only from Clear.
  EXPECT_FALSE(project.Modified);
  window.Clear(FileRow::Logo);
  EXPECT_EQ(project.Application.LogoFileName, u"");
  EXPECT_EQ(view.details[DetailBox::LogoFileName], u"");
  EXPECT_EQ(Row(5).Description, u"Warning - Default logo will be used");
  EXPECT_TRUE(project.Modified);
}

TEST_F(BuilderWindowTest, OnlyTheFreeTextPublishRowsTakeTyping) {
  for (size_t row = 0; row < kPublishDetailCount; ++row) {
    // These two rows refuse typing: the uninstall string is fixed, and the display icon comes from
    // its pick list.
    const bool fixed = row == UninstallStringRow || row == DisplayIconRow;
    EXPECT_EQ(StyleOf(row) == PublishRowStyle::Editable, !fixed);
    project.Modified = false;
    window.PublishDetailEdited(row, u"typed");
    EXPECT_EQ(project.PublishDetails[row] == u"typed", !fixed) << row;
    EXPECT_EQ(project.Modified, !fixed);
  }
  EXPECT_EQ(project.PublishDetails[UninstallStringRow], u"Uninstall.Exe");
  EXPECT_EQ(Row(7).Description, u"Success - Field Key Name Is Populated");
  window.DisplayIconPicked(0);  // nothing to pick before an archive is listed
  EXPECT_EQ(project.PublishDetails[DisplayIconRow], u"");
}

// A cancelled edit in the grid puts back the value it began with, on a typed row or the pick list's, and is
// reported like any change; the fixed Uninstall String is never written.
TEST_F(BuilderWindowTest, ACancelledGridEditPutsTheValueBack) {
  // The display icon row refuses typed text but must accept a restore, so the two paths cannot
  // share one editable check.
  for (const size_t row : {size_t{KeyNameRow}, size_t{DisplayIconRow}}) {
    project.PublishDetails[row] = u"edited";
    project.Modified = false;
    window.PublishDetailRestored(row, u"before");
    EXPECT_EQ(project.PublishDetails[row], u"before") << row;
    EXPECT_EQ(view.publish[row], u"before") << row;
    EXPECT_TRUE(project.Modified) << row;
  }
  window.PublishDetailRestored(UninstallStringRow, u"other");
  EXPECT_EQ(project.PublishDetails[UninstallStringRow], u"Uninstall.Exe");
}

}  // namespace
}  // namespace zi
