// BuilderEndToEndTests.cpp — Builder.exe driven through its real window under Wine: details, archive, items,
// publish details, the report, Save, Open, the command line, Compile and the quit questions.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdlib>

#include "builder/core/ProjectFile.h"
#include "builder/core/UpdateCheck.h"
#include "builder/win/window/DetailsPage.h"
#include "builder/win/window/ExplorerPage.h"
#include "builder/win/window/ItemPages.h"
#include "builder/win/window/OptionsStrip.h"
#include "builder/win/window/ProjectPages.h"
#include "builder/win/window/PublishGrid.h"
#include "builder/win/window/ReportPage.h"
#include "common/core/FileStream.h"
#include "common/core/TextCompare.h"
#include "tests/support/BuilderInstallation.h"
#include "tests/support/BuilderRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

using test::BuilderRun;

// Makes the path absolute because the tests compare it character for character with what the
// window shows, in the archive box and in the message about an archive. GetFullPathNameW works on
// the text alone, so a misspelt name is not noticed here but only when the builder tries to open
// the archive.
String Corpus(const char16_t* name) {
  wchar_t full[MAX_PATH] = {};
  const String path = test::HostPathToWindows(TESTDATA_DIR_HOST) + u"\\rar\\" + name;
  GetFullPathNameW(W(path), MAX_PATH, full, nullptr);
  return FromW(full);
}

// The message boxes say "Zolta" where the main window's title says "Zoltas", so this constant and
// the next cannot stand in for each other.
constexpr wchar_t kBoxTitle[] = L"Zolta Installer Builder";
// The whole title while no project file is named. Once a project is saved or opened, " - " and its
// full path follow.
constexpr char16_t kNewTitle[] = u"Zoltas Installer Builder - Build(1032)";

// The report's four counts as the window shows them: errors, warnings, information, successes.
String Counts(int errors, int warnings, int info, int success) {
  // Joins the numbers with carriage returns, placed only between them: Counts(7, 2, 15, 1) gives
  // "7\r2\r15\r1". The text has to match CountsShown exactly, so the order of the four arguments
  // matters.
  String text;
  for (const int n : {errors, warnings, info, success}) {
    if (!text.empty()) text += u"\r";
    text += DecimalText(n);
  }
  return text;
}

// The file name box of the open or save dialog now showing, filled and confirmed.
void AnswerFileDialog(const String& path) {
  // Any caption is accepted, and #32770 is also the class of message boxes. A box still open could
  // be found in place of the file dialog, so callers answer every box before they come here.
  const HWND dialog = test::FindTopLevel(L"#32770", [](const String&) { return true; });
  // A failed ASSERT returns from this helper only. The calling test goes on unless it wraps the
  // call in ASSERT_NO_FATAL_FAILURE, as the compile step does.
  ASSERT_NE(dialog, nullptr);
  // The only edit box of the dialog, inside its "File name" combo box.
  HWND name = nullptr;
  // EnumChildWindows also visits children of children, which is how it reaches an edit box nested
  // in a combo box.
  EnumChildWindows(
      dialog,
      [](HWND w, LPARAM found) -> BOOL {
        // Returning TRUE continues the search, so hidden edit boxes and other controls are passed
        // over.
        if (test::ClassName(w) != u"Edit" || !IsWindowVisible(w)) return TRUE;
        *reinterpret_cast<HWND*>(found) = w;
        // Ends the search, so the first visible edit box is the one kept.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&name));
  ASSERT_NE(name, nullptr);
  // Sent, so the path is in the box before the OK posted next can be handled.
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(path)));
  // Posted, so the test is not held inside the dialog's handling of OK and is free to answer
  // whatever box follows.
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  // The condition is turned round: it gives null while the dialog exists and the old handle once
  // it is gone, because a non-null result is what ends the wait. That handle only signals success
  // and must not be used as a window.
  test::WaitForWindow([dialog] { return IsWindow(dialog) ? nullptr : dialog; });
}

// The compile opens the output folder in the shell's own window, captioned with the folder's name; it is closed
// (and its process ended, which would otherwise keep the test's output open) once it has shown.
void CloseFolderWindow(const String& folder) {
  // For "C:\\Temp\\Output" this is "Output". The folder must come without a trailing backslash:
  // the name would then be empty, and an empty name is found in every caption.
  const String name = folder.substr(folder.find_last_of(u'\\') + 1);
  const HWND shown = test::WaitForWindow(
      [&]() -> HWND {
        // EnumWindows takes a plain function pointer and a single LPARAM, so the callback cannot
        // capture. This struct carries the name in and the window out.
        struct Query {
          const String* name;
          HWND found;
        } q{&name, nullptr};
        EnumWindows(
            [](HWND w, LPARAM data) -> BOOL {
              auto* query = reinterpret_cast<Query*>(data);
              if (!IsWindowVisible(w) || test::WindowText(w).find(*query->name) == String::npos) return TRUE;
              query->found = w;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&q));
        return q.found;
      },
      std::chrono::seconds(15));
  // A folder window that does not appear within 15 seconds is not a failure; there is just nothing
  // to close.
  if (!shown) return;
  // Opened before the window is asked to close, since its process can no longer be looked up from
  // the handle once the window is gone. SYNCHRONIZE is needed for the wait and PROCESS_TERMINATE
  // for ending it.
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, test::ProcessOf(shown));
  PostMessageW(shown, WM_CLOSE, 0, 0);
  // The process gets five seconds to end by itself after WM_CLOSE and is terminated only on a
  // timeout. If it could not be opened, both steps are skipped.
  if (process && WaitForSingleObject(process, 5'000) == WAIT_TIMEOUT) TerminateProcess(process, 0);
  if (process) CloseHandle(process);
}

// Saves the window as the author sees it, when ZI_SCREENSHOTS names a folder.
void Screenshot(HWND window, const char* name) { test::ScreenshotIfAsked(window, u"builder-" + FromUtf8(name)); }

// GoogleTest makes a new fixture for each test, so each one gets its own temporary folder and its
// own copy of the builder. That is why one test can write Builder.ini and another can delete a
// library without disturbing the rest.
class BuilderEndToEnd : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  // Ends with a backslash, so file names are appended to it directly.
  String builder;

  // InstallBuilder returns an empty optional on success. On failure the fatal assertion keeps
  // GoogleTest from running the test body, which would have no program to start.
  void SetUp() override {
    builder = temp.Path() + u"Builder\\";
    ASSERT_EQ(test::InstallBuilder(builder), std::nullopt) << "cannot copy it from dist";
  }

  String Exe() const { return builder + u"Builder.exe"; }
};

// The steps build on each other: each expected count assumes all the entries before it, so a step
// cannot be moved or dropped without reworking the later numbers. The first block ends its builder
// before the file is read back, and the second starts a new one from that file.
TEST_F(BuilderEndToEnd, AnAuthorBuildsAProjectInTheWindowSavesReopensAndCompilesIt) {
  const String projectFile = temp.Path() + u"Paint.QVProj";
  {
    BuilderRun run(Exe(), u"");
    ASSERT_NE(run.Window(), nullptr);
    EXPECT_EQ(run.Title(), kNewTitle);
    // An empty project reports 7 + 2 + 15 + 1 = 25 rows. Filling a field usually moves a row from
    // one count to another, so the sum stays the same unless a row is added; this is a quick check
    // when changing the numbers below.
    EXPECT_EQ(run.CountsShown(), Counts(7, 2, 15, 1));
    EXPECT_NE(run.Verdict().find(u"may not be compiled"), String::npos);
    Screenshot(run.Window(), "0-details-empty");
    // The pointer over a command's title underlines its title and subtitle.
    RECT label{};
    GetWindowRect(run.Item(OptionsStrip::kFirstId + static_cast<int>(GeneralCommand::Open)), &label);
    SetCursorPos((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    Screenshot(run.Window(), "0-hover-open");
    // Moves the pointer off the command so that its underline does not show in the later
    // screenshots.
    SetCursorPos(0, 0);

    // The application details; every keystroke re-runs the report.
    run.Type(DetailsPage::kFirstId + 0, u"Zolta Paint");
    // The filled name turns one error into a success: 7 and 1 become 6 and 2.
    EXPECT_EQ(run.CountsShown(), Counts(6, 2, 15, 2));
    run.Type(DetailsPage::kFirstId + 1, u"Zolta Paint");
    run.Type(DetailsPage::kFirstId + 2, u"ZoltaPaint.key");
    EXPECT_EQ(run.CountsShown(), Counts(4, 2, 15, 4));

    // The archive through Browse: its files, the totals and the choice lists.
    run.PressLater(DetailsPage::kFirstId + 20);
    // The dialog is modal, so the button is pressed with PressLater, which leaves the test free to
    // fill the dialog in here.
    AnswerFileDialog(Corpus(u"stored_rar5.rar"));
    EXPECT_EQ(run.Text(DetailsPage::kFirstId + 3), Corpus(u"stored_rar5.rar"));
    // One error becomes a success and the archive adds a successful row of its own, so successes
    // rise by two, from 4 to 6, and the sum goes from 25 to 26.
    EXPECT_EQ(run.CountsShown(), Counts(3, 2, 15, 6));
    run.GoToPage(FileExplorerPage);
    // The builder's own uninstaller is among the three, beside the archive's files: with an
    // unreadable archive the total is still 1, as the last test checks.
    EXPECT_EQ(run.Text(ExplorerPage::kTotalFilesId), u"Total Files : 3");
    EXPECT_EQ(run.Text(ExplorerPage::kArchiveSizeId), u"Archive Size : 0 MB");
    EXPECT_EQ(SendMessageW(run.Item(ExplorerPage::kListId), LVM_GETITEMCOUNT, 0, 0), 3);
    Screenshot(run.Window(), "1-file-explorer");

    // The publish details: typed values, the fixed Uninstall String, the Display Icon pick list.
    run.GoToPage(ApplicationFeaturesPage);
    run.EditRow(KeyNameRow);
    run.TypeValue(u"ZoltaPaint");
    run.EditRow(DisplayNameRow);
    run.TypeValue(u"Zolta Paint");
    // Key Name and Display Name each turn an error into a success: 3 and 6 become 1 and 8.
    EXPECT_EQ(run.CountsShown(), Counts(1, 2, 15, 8));
    run.EditRow(UninstallStringRow);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(run.Item(PublishGrid::kGridId), PublishGrid::kEditId)))
        << "Uninstall String takes no typing";
    run.EditRow(DisplayIconRow);
    const HWND pick = GetDlgItem(run.Item(PublishGrid::kGridId), PublishGrid::kPickId);
    // CB_SETCURSEL does not make the combo box notify its parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. Without it the grid would not learn of the
    // choice. The first entry is app.ico, which the saved project is checked for later.
    SendMessageW(pick, CB_SETCURSEL, 0, 0);
    SendMessageW(run.Item(PublishGrid::kGridId), WM_COMMAND, MAKEWPARAM(PublishGrid::kPickId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(pick));
    run.EditRow(PublisherRow);
    run.TypeValue(u"Zolta");
    // Display Icon and Publisher together clear the last error and one information row, adding two
    // successes. With no errors left the verdict changes from refusing a compile to allowing it
    // despite the two warnings.
    EXPECT_EQ(run.CountsShown(), Counts(0, 2, 14, 10));
    EXPECT_NE(run.Verdict().find(u"may be compiled however"), String::npos);
    Screenshot(run.Window(), "2-application-features");

    // Two desktop icons, one deleted again through the pop-up menu.
    run.GoToPage(DesktopIconsPage);
    // Both inputs are still empty, so the button raises a message box instead of adding an icon.
    // That is why this press is made with PressLater, while the filled-in adds below use Press.
    run.PressLater(ItemPages::ButtonId(ItemList::DesktopIcons));
    EXPECT_NE(test::AnswerBox(kBoxTitle, u"Please populate all boxes", IDOK).find(u"populate"), String::npos);
    for (const char16_t* title : {u"Paint Readme", u"Paint Uninstall"}) {
      run.Type(ItemPages::InputId(ItemList::DesktopIcons, DesktopIconInput::Title), title);
      // Wrapping the literal in a String makes this a comparison of text; two bare pointers would
      // be compared by address.
      ASSERT_TRUE(run.Pick(ItemPages::InputId(ItemList::DesktopIcons, DesktopIconInput::Path),
                           title == String(u"Paint Readme") ? u"Readme.txt" : u"Uninstall.EXE"));
      run.Press(ItemPages::ButtonId(ItemList::DesktopIcons));
    }
    EXPECT_EQ(run.Text(ItemPages::TotalId(ItemList::DesktopIcons)), u"Total Desktop Icons : 2");
    // The two icons share one report row: information falls by one, from 14 to 13, and successes
    // rise by one, from 10 to 11.
    EXPECT_EQ(run.CountsShown(), Counts(0, 2, 13, 11));
    Screenshot(run.Window(), "3-desktop-icons");
    // Rows count from zero, so this is "Paint Uninstall". In the pop-up menu, entry 1 removes the
    // item and entry 0 edits it.
    run.SelectRow(ItemPages::ListId(ItemList::DesktopIcons), 1);
    run.ChooseFromMenu(ItemPages::ListId(ItemList::DesktopIcons), 1);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"Do you wish to remove", IDYES),
              u"Do you wish to remove the desktop icon \"Paint Uninstall\" from your project?");
    // The item goes only after the box has closed, in the builder's own process, so the new total
    // is waited for.
    EXPECT_TRUE(test::WaitForText(run.Window(), u"Total Desktop Icons : 1"));

    // Edit This Item fills the inputs and switches the button to Update.
    run.SelectRow(ItemPages::ListId(ItemList::DesktopIcons), 0);
    run.ChooseFromMenu(ItemPages::ListId(ItemList::DesktopIcons), 0);
    EXPECT_EQ(run.Text(ItemPages::InputId(ItemList::DesktopIcons, DesktopIconInput::Title)), u"Paint Readme");
    EXPECT_EQ(run.Text(ItemPages::ButtonId(ItemList::DesktopIcons)), u"&Update");
    // The list is disabled during an edit, so no other row can be chosen or removed until the edit
    // is finished or abandoned.
    EXPECT_FALSE(IsWindowEnabled(run.Item(ItemPages::ListId(ItemList::DesktopIcons))));

    // A program group; leaving the icons page abandoned the edit.
    run.GoToPage(ProgramGroupsPage);
    run.Type(ItemPages::InputId(ItemList::ProgramGroups, ProgramGroupInput::Title), u"Readme");
    ASSERT_TRUE(run.Pick(ItemPages::InputId(ItemList::ProgramGroups, ProgramGroupInput::Path), u"Readme.txt"));
    run.Type(ItemPages::InputId(ItemList::ProgramGroups, ProgramGroupInput::GroupName), u"Zolta Paint");
    run.Press(ItemPages::ButtonId(ItemList::ProgramGroups));
    EXPECT_EQ(run.Text(ItemPages::TotalId(ItemList::ProgramGroups)), u"Total Program Groups : 1");
    // Adding the item also put its group name into the combo box's list, ready for the next item.
    EXPECT_EQ(SendMessageW(run.Item(ItemPages::InputId(ItemList::ProgramGroups, ProgramGroupInput::GroupName)),
                           CB_GETCOUNT, 0, 0),
              1);
    Screenshot(run.Window(), "4-program-groups");
    run.GoToPage(DesktopIconsPage);
    EXPECT_EQ(run.Text(ItemPages::ButtonId(ItemList::DesktopIcons)), u"&Add");
    EXPECT_EQ(run.Text(ItemPages::InputId(ItemList::DesktopIcons, DesktopIconInput::Title)), u"");

    // An association.
    run.GoToPage(FileAssociationsPage);
    run.Type(ItemPages::InputId(ItemList::Associations, AssociationInput::Ext), u".zpnt");
    run.Type(ItemPages::InputId(ItemList::Associations, AssociationInput::Desc), u"Zolta Picture");
    ASSERT_TRUE(run.Pick(ItemPages::InputId(ItemList::Associations, AssociationInput::IconFile), u"app.ico"));
    ASSERT_TRUE(run.Pick(ItemPages::InputId(ItemList::Associations, AssociationInput::ExeFile), u"Uninstall.EXE"));
    // A text file is not among the choices for the program, so Pick finds nothing. The earlier
    // choice stays, as the saved ExeFile shows.
    EXPECT_FALSE(run.Pick(ItemPages::InputId(ItemList::Associations, AssociationInput::ExeFile), u"Readme.txt"));
    run.Press(ItemPages::ButtonId(ItemList::Associations));
    EXPECT_EQ(run.Text(ItemPages::TotalId(ItemList::Associations)), u"Total Associations : 1");
    // The program group and the association each turn an information row into a success: 13 and 11
    // become 11 and 13.
    EXPECT_EQ(run.CountsShown(), Counts(0, 2, 11, 13));
    Screenshot(run.Window(), "5-file-associations");

    run.GoToPage(ProjectInformationPage);
    EXPECT_EQ(SendMessageW(run.Item(ReportPage::kListId), LVM_GETITEMCOUNT, 0, 0), 26) << "25 rows and the archive's";
    Screenshot(run.Window(), "6-project-information");

    // The install scope, chosen from its list; the report gains its row.
    run.GoToPage(ApplicationDetailsPage);
    const HWND scope = run.Item(DetailsPage::kScopeId);
    ASSERT_EQ(SendMessageW(scope, CB_GETCOUNT, 0, 0), 3);
    // Index 1 is the choice that is stored as "currentuser" in the saved project. As with the icon
    // list, the notification has to be sent by hand.
    SendMessageW(scope, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(scope), WM_COMMAND, MAKEWPARAM(DetailsPage::kScopeId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(scope));
    // The scope adds a row instead of changing one, so successes go from 13 to 14 and the sum from
    // 26 to 27.
    EXPECT_EQ(run.CountsShown(), Counts(0, 2, 11, 14));

    // Save asks for a name, then the title carries it.
    run.Command(GeneralCommand::Save);
    AnswerFileDialog(projectFile);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"Project Saved", IDOK), u"Project Saved");
    EXPECT_EQ(run.Title(), String(kNewTitle) + u" - " + projectFile);

    // Nothing changed since the save: the quit question, and No keeps the builder.
    PostMessageW(run.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDNO), u"Do you wish leave Zoltas Installer Builder?");
    // Half a second is allowed for the builder to end wrongly after the answer No.
    EXPECT_FALSE(run.Ended(500));
    run.Command(GeneralCommand::Exit);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
    EXPECT_TRUE(run.Ended());
  }
  // Read with the builder's own reader once the program has ended, so the checks see what really
  // reached the disk and not what the window showed.
  const std::optional<InstallerProject> saved = ReadProjectFile(projectFile);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Application.ApplicationName, u"Zolta Paint");
  EXPECT_EQ(saved->PublishDetails[DisplayIconRow], u"app.ico");
  EXPECT_EQ(saved->Items.DesktopIcons[0].Title, u"Paint Readme");
  // The removed icon leaves an empty slot: an item with an empty title counts as absent.
  EXPECT_EQ(saved->Items.DesktopIcons[1].Title, u"");
  EXPECT_EQ(saved->Items.ProgramGroups[0].GroupName, u"Zolta Paint");
  EXPECT_EQ(saved->Items.Associations[0].ExeFile, u"Uninstall.EXE");
  EXPECT_EQ(saved->Options.InstallScope, u"currentuser");

  {
    // The project on the command line, shown unchanged; Compile writes the installer.
    BuilderRun run(Exe(), projectFile);
    ASSERT_NE(run.Window(), nullptr);
    EXPECT_EQ(run.Title(), String(kNewTitle) + u" - " + projectFile);
    // The same counts as just before the save, so every entry that affects the report survived the
    // round trip through the file.
    EXPECT_EQ(run.CountsShown(), Counts(0, 2, 11, 14));
    EXPECT_EQ(run.Text(DetailsPage::kFirstId + 0), u"Zolta Paint");
    EXPECT_EQ(SendMessageW(run.Item(DetailsPage::kScopeId), CB_GETCURSEL, 0, 0), 1);
    run.Command(GeneralCommand::Compile, CommandElement::Picture);
    // The two warnings do not stop a compile; they are only announced first. Errors do stop it,
    // which the shortcuts test checks.
    EXPECT_NE(test::AnswerBox(kBoxTitle, u"fields outstanding", IDOK).find(u"Warning"), String::npos);
    const HWND folders = test::FindTopLevel(L"#32770", [](const String&) { return true; });
    ASSERT_NE(folders, nullptr);
    Screenshot(folders, "7-output-folder");
    const String output = temp.Path() + u"Output";  // typed into the picker
    // Created before its path is confirmed in the picker, so the folder chosen really exists.
    ASSERT_TRUE(CreateDirectoryW(W(output), nullptr));
    // AnswerFileDialog serves for the folder picker too, as it has the same window class and an
    // edit box. The wrapper makes a failed assertion in the helper end this test as well.
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(output));
    const String compiled = test::AnswerBox(kBoxTitle, u"successfully compiled", IDOK);
    ASSERT_NE(compiled.find(u"successfully compiled"), String::npos) << ToUtf8(compiled);
    // The message names the folder after " at ", whose four characters are skipped. Everything
    // that follows is taken as the path.
    const String folder = compiled.substr(compiled.find(u" at ") + 4);
    EXPECT_TRUE(test::Exists(folder + u"\\Install.EXE")) << ToUtf8(folder);
    // Case is ignored, as Windows does with file names, because the path in the message may be
    // spelt differently from the one typed.
    EXPECT_TRUE(SameNameNoCase(folder, output)) << ToUtf8(folder);
    DeleteFileW(W(folder + u"\\Install.EXE"));
    CloseFolderWindow(folder);

    // A change, then closing asks only whether to save, and ends after No.
    run.Type(DetailsPage::kFirstId + 0, u"Zolta Paint 2");
    PostMessageW(run.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"save changes", IDNO), u"Do you wish to save changes?");
    EXPECT_TRUE(run.Ended());
  }
  EXPECT_EQ(ReadProjectFile(projectFile)->Application.ApplicationName, u"Zolta Paint");
}

TEST_F(BuilderEndToEnd, AnUnreadableProjectStillBringsUpTheWindowThenNewAndOpenWork) {
  const String garbage = temp.Path() + u"Garbage.QVProj";
  test::WriteBytes(garbage, "not a project\r\n");
  InstallerProject project;
  ResetProject(project);
  project.Application.ApplicationName = u"Zolta Viewer";
  project.Application.RarFileName = Corpus(u"stored_rar5.rar");
  // Placed in the fifth slot with the four before it empty. The total of 1 expected after opening
  // shows that gaps ahead of an item neither hide it nor count.
  project.Items.DesktopIcons[4] = {u"Viewer Readme", u"Readme.txt"};
  const String viewer = temp.Path() + u"Viewer.QVProj";
  WriteProjectFile(project, viewer);

  // An update server that refuses connections: the start-up check shows nothing, the command says so.
  test::WriteBytes(builder + u"Builder.ini", "[Update]\r\nHost=127.0.0.1:1\r\n");

  BuilderRun run(Exe(), garbage);
  // This box has to be answered before the window is used. The bad file then leaves no trace: the
  // title carries no path and the counts are those of an empty project.
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"Unable to read", IDOK),
            u"Unable to read " + garbage + u". Incorrect File Format");
  ASSERT_NE(run.Window(), nullptr);
  EXPECT_EQ(run.Title(), kNewTitle);
  EXPECT_EQ(run.CountsShown(), Counts(7, 2, 15, 1));

  // New asks to save the change, and starts over whatever the answer.
  run.Type(DetailsPage::kFirstId + 0, u"Scratch");
  run.Command(GeneralCommand::New, CommandElement::Subtitle);
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"save changes", IDNO), u"Do you wish to save changes?");
  // The project is cleared after the box has closed, so the test waits for the name box to empty
  // before it reads the counts.
  EXPECT_TRUE(
      test::WaitForWindow([&]() -> HWND { return run.Text(DetailsPage::kFirstId).empty() ? run.Window() : nullptr; }));
  EXPECT_EQ(run.CountsShown(), Counts(7, 2, 15, 1));

  // Open lists the project's archive and fills its lists.
  run.Command(GeneralCommand::Open, CommandElement::Picture);
  AnswerFileDialog(viewer);
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"has been loaded", IDOK), u"Project " + viewer + u" has been loaded");
  EXPECT_EQ(run.Title(), String(kNewTitle) + u" - " + viewer);
  EXPECT_EQ(run.Text(DetailsPage::kFirstId + 0), u"Zolta Viewer");
  EXPECT_EQ(run.Text(ExplorerPage::kTotalFilesId), u"Total Files : 3");
  EXPECT_EQ(run.Text(ItemPages::TotalId(ItemList::DesktopIcons)), u"Total Desktop Icons : 1");
  // From the empty 7, 2, 15, 1: the name gives 6, 2, 15, 2, the archive 5, 2, 15, 4 and the icon
  // 5, 2, 14, 5.
  EXPECT_EQ(run.CountsShown(), Counts(5, 2, 14, 5));

  run.Command(GeneralCommand::CheckForUpdates, CommandElement::Subtitle);
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"could not be reached", IDOK), kServerUnreachable);
  // The builder's main window is the single one left, so neither the start-up check nor the
  // command left another window behind.
  EXPECT_EQ(test::TopLevelWindows(run.Process()).size(), 1u) << "nothing else was shown";

  run.Command(GeneralCommand::Exit, CommandElement::Picture);
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
  EXPECT_TRUE(run.Ended());
}

// The main program is picked from the archive's programs, saved with the project and chosen again when it opens.
TEST_F(BuilderEndToEnd, TheMainProgramIsPickedFromTheArchivesProgramsAndSaved) {
  const String archive = temp.Path() + u"Paint.rar";
  test::WriteBytes(archive, test::Rar5Archive(test::Rar5Volume({{"Readme.txt", "text"}, {"bin/Paint.exe", "MZ"}})));
  InstallerProject project;
  ResetProject(project);
  project.Application.ApplicationName = u"Zolta Paint";
  project.Application.RarFileName = archive;
  const String projectFile = temp.Path() + u"Paint.QVProj";
  WriteProjectFile(project, projectFile);
  // Two runs over the same file. The first finds the first entry chosen, picks the program and
  // saves; the second must find entry 1 chosen, which can only come from the file.
  for (const LRESULT chosen : {0, 1}) {
    BuilderRun run(Exe(), projectFile);
    ASSERT_NE(run.Window(), nullptr);
    const HWND list = run.Item(DetailsPage::kMainProgramId);
    // Readme.txt is not offered, and neither is the uninstaller, which the association's program
    // list does accept.
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 2) << "none and the program";
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), chosen);
    if (chosen == 0) {
      const String counts = run.CountsShown();
      ASSERT_TRUE(run.Pick(DetailsPage::kMainProgramId, u"bin\\Paint.exe"));
      EXPECT_NE(run.CountsShown(), counts) << "the report gained the option's row";
      Screenshot(run.Window(), "details-main-program");
      // The project already has a file, so Save writes to it without asking for a name and goes
      // straight to the confirmation.
      run.Command(GeneralCommand::Save);
      EXPECT_EQ(test::AnswerBox(kBoxTitle, u"Project Saved", IDOK), u"Project Saved");
    }
    run.Command(GeneralCommand::Exit, CommandElement::Picture);
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
    EXPECT_TRUE(run.Ended());
  }
  // The archive stores the name as "bin/Paint.exe"; the list and the project file use the
  // backslash form.
  EXPECT_EQ(ReadProjectFile(projectFile)->Options.MainProgram, u"bin\\Paint.exe");
}

// Alt with a label's access key takes the focus to the label's box, from a box or from the scope's list, whose
// typed letters would otherwise search its choices.
TEST_F(BuilderEndToEnd, LabelAccessKeysTakeTheFocusToTheirBoxes) {
  BuilderRun run(Exe(), u"");
  const HWND window = run.Window();
  ASSERT_NE(window, nullptr);
  // Keys pressed before a control of the window has the focus could be lost, so the test waits for
  // any control to get it first.
  ASSERT_TRUE(test::WaitForWindow([&]() -> HWND { return test::FocusedControl(window); }));
  // The order matters: 'I' moves to the scope's list and 'U' is then pressed from there, which is
  // the case where a letter could be taken as a search in the list.
  const std::pair<WORD, int> cases[] = {{'P', DetailsPage::kFirstId + 1},   {'I', DetailsPage::kScopeId},
                                        {'U', DetailsPage::kFirstId + 2},   {'N', DetailsPage::kFirstId},
                                        {'M', DetailsPage::kMainProgramId}, {'R', DetailsPage::kFirstId + 3},
                                        {'G', DetailsPage::kFirstId + 5}};
  for (const auto& [key, id] : cases) {
    test::PressChord(window, {VK_MENU, key});
    const HWND box = run.Item(id);
    // EXPECT rather than ASSERT, so one key that fails does not keep the others from being tried.
    EXPECT_TRUE(test::WaitForWindow([&]() -> HWND { return test::FocusedControl(window) == box ? box : nullptr; },
                                    std::chrono::seconds(10)))
        << "Alt+" << static_cast<char>(key);
  }
  EXPECT_EQ(SendMessageW(run.Item(DetailsPage::kScopeId), CB_GETCURSEL, 0, 0), 0) << "the list kept its choice";
  run.Command(GeneralCommand::Exit, CommandElement::Picture);
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
}

// The commands and the pages by their shortcuts from the real keyboard, and the publish grid from the keyboard:
// what is typed goes to the chosen row, never to a row named by its first letter, and Escape puts it back.
TEST_F(BuilderEndToEnd, ShortcutsRunTheCommandsAndTheGridEditsTheChosenRow) {
  BuilderRun run(Exe(), u"");
  const HWND window = run.Window();
  ASSERT_NE(window, nullptr);
  const HWND tabs = run.Item(ProjectPages::kTabId);
  const HWND grid = run.Item(PublishGrid::kGridId);
  // Keystrokes reach the builder through its input queue and are handled some time after they are
  // sent. The counts are therefore polled, for up to 20 seconds, instead of being read once.
  auto showsCounts = [&](const String& counts) {
    return test::WaitForWindow([&]() -> HWND { return run.CountsShown() == counts ? window : nullptr; },
                               std::chrono::seconds(20)) != nullptr;
  };
  ASSERT_TRUE(test::WaitForWindow([&]() -> HWND { return test::FocusedControl(window); }));

  test::PressChord(window, {VK_CONTROL, '3'});
  ASSERT_TRUE(test::WaitForWindow(
      [&]() -> HWND { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == ApplicationFeaturesPage ? tabs : nullptr; }));
  // The page change must also bring the focus to the grid; otherwise the letters typed next would
  // go elsewhere.
  ASSERT_TRUE(test::WaitForWindow([&]() -> HWND { return test::FocusedControl(window) == grid ? grid : nullptr; }));
  test::TypeKeys(window, u"Hello");
  test::PressChord(window, {VK_RETURN});
  ASSERT_TRUE(showsCounts(Counts(6, 2, 15, 2))) << "Key Name, the chosen row, got the value";
  test::PressChord(window, {VK_DOWN});
  test::TypeKeys(window, u"Zolta");
  // The report follows the text while it is being typed: no Enter has been pressed, yet an error
  // has already become a success, from 6 and 2 to 5 and 3.
  ASSERT_TRUE(showsCounts(Counts(5, 2, 15, 3))) << "Display Name is being edited";
  test::PressChord(window, {VK_ESCAPE});
  ASSERT_TRUE(showsCounts(Counts(6, 2, 15, 2))) << "Escape put Display Name back";
  EXPECT_EQ(test::WindowText(window), kNewTitle) << "Escape inside the grid's editor does not quit";

  test::PressChord(window, {VK_CONTROL, '7'});
  ASSERT_TRUE(test::WaitForWindow(
      [&]() -> HWND { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == ProjectInformationPage ? tabs : nullptr; }));
  test::PressChord(window, {VK_F9});
  EXPECT_NE(test::AnswerBox(kBoxTitle, u"errors outstanding", IDOK).find(u"cannot be compiled"), String::npos);
  // No project file is named yet, so Save brings up a dialog just as Open does. Both are
  // cancelled, which leaves the typed value unsaved, and so the New that follows has something to
  // ask about.
  for (const WORD key : {WORD{'S'}, WORD{'O'}}) {
    test::PressChord(window, {VK_CONTROL, key});
    const HWND dialog = test::FindTopLevel(L"#32770", [](const String&) { return true; });
    ASSERT_NE(dialog, nullptr) << static_cast<char>(key);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    test::WaitForWindow([dialog] { return IsWindow(dialog) ? nullptr : dialog; });
  }
  test::PressChord(window, {VK_CONTROL, 'N'});
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"save changes", IDNO), u"Do you wish to save changes?");
  ASSERT_TRUE(showsCounts(Counts(7, 2, 15, 1)));

  // Outside the grid's editor Escape asks to quit. The project is freshly reset, so the question
  // is about leaving and not about saving.
  test::PressChord(window, {VK_ESCAPE});
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
  EXPECT_TRUE(run.Ended());
}

TEST_F(BuilderEndToEnd, ADamagedArchiveOrAMissingLibraryLeavesOnlyTheUninstaller) {
  const String damaged = temp.Path() + u"Damaged.rar";
  test::WriteBytes(damaged, "Rar!\x1a\x07\x01\x00 this is not the rest of an archive");
  struct Case {
    String Archive;
    bool RemoveLibrary;
  };
  // The case that deletes the library has to come last, because both runs use the same installed
  // copy and the file is not put back.
  for (const Case& c : {Case{damaged, false}, Case{Corpus(u"stored_rar5.rar"), true}}) {
    if (c.RemoveLibrary) DeleteFileW(W(builder + u"1032\\Libs\\UnRar.dll"));
    BuilderRun run(Exe(), u"");
    ASSERT_NE(run.Window(), nullptr);
    run.PressLater(DetailsPage::kFirstId + 20);
    AnswerFileDialog(c.Archive);
    EXPECT_NE(test::AnswerBox(kBoxTitle, c.Archive, IDOK).find(c.Archive), String::npos);
    // Choosing the archive turns one error into a success, and its own row adds an error: 7 - 1 +
    // 1 = 7 errors, 2 successes and 26 rows in all.
    EXPECT_EQ(run.CountsShown(), Counts(7, 2, 15, 2)) << "the archive counts as selected, and as unreadable";
    EXPECT_EQ(run.Text(ExplorerPage::kTotalFilesId), u"Total Files : 1");
    EXPECT_EQ(run.Text(ExplorerPage::kArchiveSizeId), u"Archive Size : 0 MB");
    PostMessageW(run.Window(), WM_CLOSE, 0, 0);
    // Choosing an archive counts as a change even when it cannot be read, so closing asks about
    // saving.
    EXPECT_EQ(test::AnswerBox(kBoxTitle, u"save changes", IDNO), u"Do you wish to save changes?");
    EXPECT_TRUE(run.Ended());
  }
}

}  // namespace
}  // namespace zi
