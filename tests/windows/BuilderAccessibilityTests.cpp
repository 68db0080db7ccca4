// BuilderAccessibilityTests.cpp — Builder.exe read as a screen reader reads it, through the controls' accessible
// objects from this process: every page's controls by name and role, the report's rows with their kind, the
// pictures and bevels not read; and the project commands reached with Tab and run with Space and Enter.
#include <gtest/gtest.h>

#include "builder/core/ProjectFile.h"
#include "builder/core/UpdateCheck.h"
#include "builder/win/window/DetailsPage.h"
#include "builder/win/window/ExplorerPage.h"
#include "builder/win/window/ItemPages.h"
#include "tests/support/BuilderInstallation.h"
#include "tests/support/BuilderRun.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScreenReader.h"

namespace zi {
namespace {

using test::BuilderRun;

// Runs Builder.exe from a fresh copy for each test and compares what its controls tell a screen
// reader with tables of expected readings. The fixture installs the program and saves a sample
// project; a BuilderRun then starts it, and the tests find controls by id and read them from
// outside. The first test walks PageReadings and kCommands and then the rows of the lists; the
// second uses kCommands as the tab order and works the program by keyboard alone. Both end by
// answering the question about leaving and checking that the process has ended.
constexpr long kSystemRole = 0;  // the system's own role, which Wine gives as a plain client area

// What one control must read as. Id is looked up in the running window, and a Role of kSystemRole
// leaves the role unchecked while the name still counts.
struct Expected {
  int Id;
  const char16_t* Name;
  long Role;
};

// The controls to read once the test has gone to Page.
struct PageReading {
  int Page;
  std::vector<Expected> Controls;
};

int Input(ItemList list, int input) { return ItemPages::InputId(list, input); }

// Built on the first call and kept for the rest of the run. Names are compared letter for letter,
// spelling and the space before the colon included. The counts on the last page follow from the
// project SetUp writes, so a change there changes them, and the row checks in the first test with
// them.
const std::vector<PageReading>& PageReadings() {
  static const std::vector<PageReading> pages = {
      {ApplicationDetailsPage,
       {{DetailsPage::kFirstId + 0, u"Application Name :", ROLE_SYSTEM_TEXT},
        {DetailsPage::kFirstId + 1, u"Path Name :", ROLE_SYSTEM_TEXT},
        {DetailsPage::kFirstId + 2, u"Uninstall Key :", ROLE_SYSTEM_TEXT},
        {DetailsPage::kFirstId + 3, u"RAR Filename :", ROLE_SYSTEM_TEXT},
        {DetailsPage::kFirstId + 6, u"EXE Icon :", ROLE_SYSTEM_TEXT},
        {DetailsPage::kScopeId, u"Install Scope :", ROLE_SYSTEM_COMBOBOX},
        {DetailsPage::kFirstId + 20, u"Browse", kSystemRole}}},
      {FileExplorerPage, {{ExplorerPage::kListId, u"File Explorer", ROLE_SYSTEM_LIST}}},
      {ApplicationFeaturesPage, {{PublishGrid::kGridId, u"Application Features", ROLE_SYSTEM_LIST}}},
      {DesktopIconsPage,
       {{Input(ItemList::DesktopIcons, DesktopIconInput::Title), u"Application Title :", ROLE_SYSTEM_TEXT},
        {Input(ItemList::DesktopIcons, DesktopIconInput::Path), u"File Name :", ROLE_SYSTEM_COMBOBOX},
        {ItemPages::ButtonId(ItemList::DesktopIcons), u"Add", kSystemRole},
        {ItemPages::ListId(ItemList::DesktopIcons), u"Desktop Icons", ROLE_SYSTEM_LIST}}},
      {ProgramGroupsPage,
       {{Input(ItemList::ProgramGroups, ProgramGroupInput::Title), u"Shortcut Title :", ROLE_SYSTEM_TEXT},
        {Input(ItemList::ProgramGroups, ProgramGroupInput::Path), u"Shortcut File :", ROLE_SYSTEM_COMBOBOX},
        {Input(ItemList::ProgramGroups, ProgramGroupInput::GroupName), u"Group Name :", ROLE_SYSTEM_COMBOBOX},
        {ItemPages::ListId(ItemList::ProgramGroups), u"Program Groups", ROLE_SYSTEM_LIST}}},
      {FileAssociationsPage,
       {{Input(ItemList::Associations, AssociationInput::Ext), u"Extention :", ROLE_SYSTEM_TEXT},
        {Input(ItemList::Associations, AssociationInput::Desc), u"Description :", ROLE_SYSTEM_TEXT},
        {Input(ItemList::Associations, AssociationInput::IconFile), u"Icon File :", ROLE_SYSTEM_COMBOBOX},
        {Input(ItemList::Associations, AssociationInput::ExeFile), u"Exe File :", ROLE_SYSTEM_COMBOBOX},
        {ItemPages::ListId(ItemList::Associations), u"File Associations", ROLE_SYSTEM_LIST}}},
      {ProjectInformationPage,
       {{ReportPage::kListId, u"Project Information", ROLE_SYSTEM_LIST},
        {ReportPage::kCountsId, u"Errors : 5, Warnings : 2, Information : 14, Successful : 5", kSystemRole}}},
  };
  return pages;
}

// What a command's button must read as; Command also gives the button's id, through CommandButton.
struct CommandReading {
  GeneralCommand Command;
  const char16_t* Name;
  const char16_t* Description;
};

// The order matters: the second test walks this table backwards with Shift+Tab, so it must stay in
// the tab order of the buttons.
constexpr CommandReading kCommands[] = {
    {GeneralCommand::New, u"New Project", u"Start A New Project"},
    {GeneralCommand::Open, u"Open Project", u"Open A Previous Project"},
    {GeneralCommand::Save, u"Save Project", u"Save Your Project"},
    {GeneralCommand::Compile, u"Compile Project", u"Generate Your Installer"},
    {GeneralCommand::CheckForUpdates, u"Check For Updates", u"Check online for updates"},
    {GeneralCommand::Exit, u"Exit", u"Exit The Installer Builder"}};

// AnswerBox compares the whole caption with this, so a box with a longer or shorter title is not
// found.
constexpr wchar_t kBoxTitle[] = L"Zolta Installer Builder";

// Works only while the buttons' ids run from kFirstId in the order of the GeneralCommand values.
HWND CommandButton(BuilderRun& run, GeneralCommand command) {
  return run.Item(OptionsStrip::kFirstId + static_cast<int>(command));
}

// Pictures (bitmap statics) and bevels: shown, never read.
std::vector<HWND> Ornaments(HWND window) {
  std::vector<HWND> found;
  // Goes through nested windows too, so ornaments inside the pages are found as well. The call
  // returns only after the last window, so the callback can fill the local vector.
  EnumChildWindows(
      window,
      [](HWND w, LPARAM data) -> BOOL {
        const auto type = GetWindowLongPtrW(w, GWL_STYLE) & SS_TYPEMASK;
        // The class has to be checked as well, since the same style bits mean other things
        // elsewhere: 0xE is SS_BITMAP on a static but BS_COMMANDLINK on a button.
        if (test::ClassName(w) == u"Static" && (type == SS_BITMAP || type == SS_ETCHEDHORZ)) {
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Keys reach the program some time after they are sent, so the focus is polled for up to ten
// seconds. A null control never counts as focused, because WaitForWindow takes null as "not yet".
bool WaitForFocus(HWND window, HWND control) {
  return test::WaitForWindow([&]() -> HWND { return test::FocusedControl(window) == control ? control : nullptr; },
                             std::chrono::seconds(10)) != nullptr;
}

// Each test gets its own folder, copy of the program and project. The BuilderRun is local to the
// test body, so it is gone before temp removes the folder.
class BuilderAccessibility : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  String builder, project;

  void SetUp() override {
    builder = temp.Path() + u"Builder\\";
    // InstallBuilder gives nothing on success and otherwise a value; a failure here also keeps the
    // test body from running.
    ASSERT_EQ(test::InstallBuilder(builder), std::nullopt) << "cannot copy it from dist";
    // An update server that refuses connections: Check For Updates says so at once.
    test::WriteBytes(builder + u"Builder.ini", "[Update]\r\nHost=127.0.0.1:1\r\n");
    // Only a few fields are filled in after the reset. What is left out shows up in the report,
    // such as the missing application path the first test expects as an error.
    InstallerProject viewer;
    ResetProject(viewer);
    viewer.Application.ApplicationName = u"Zolta Viewer";
    viewer.Application.RarFileName = test::HostPathToWindows(TESTDATA_DIR_HOST) + u"\\rar\\stored_rar5.rar";
    // Put at index 4, yet the first test expects a list of just one row: the unfilled places
    // before it are not listed.
    viewer.Items.DesktopIcons[4] = {u"Viewer Readme", u"Readme.txt"};
    project = temp.Path() + u"Viewer.QVProj";
    WriteProjectFile(viewer, project);
  }

  String Exe() const { return builder + u"Builder.exe"; }
};

TEST_F(BuilderAccessibility, EveryControlReadsByItsNameAndRoleAndTheReportsRowsByTheirKind) {
  BuilderRun run(Exe(), project);
  ASSERT_NE(run.Window(), nullptr);
  // The title ends with the project's path once it is loaded; reading earlier could meet empty
  // boxes and lists. The window is returned only because WaitForWindow needs a handle for "yes".
  ASSERT_TRUE(test::WaitForWindow([&]() -> HWND { return run.Title().ends_with(project) ? run.Window() : nullptr; }));

  for (const CommandReading& c : kCommands) {
    const test::Reading read = test::ReadAloud(CommandButton(run, c.Command));
    EXPECT_EQ(read.Name, c.Name);
    EXPECT_EQ(read.Role, ROLE_SYSTEM_PUSHBUTTON) << ToUtf8(c.Name);
    EXPECT_EQ(read.Description, c.Description);
  }
  const test::Reading tabs = test::ReadAloud(run.Item(ProjectPages::kTabId));
  EXPECT_EQ(tabs.Name, u"Project Menu");
  EXPECT_EQ(tabs.Role, ROLE_SYSTEM_PAGETABLIST);
  // Looked up by window class among the main window's direct children, not by an id as the other
  // controls are.
  const test::Reading status = test::ReadAloud(FindWindowExW(run.Window(), nullptr, STATUSCLASSNAMEW, nullptr));
  EXPECT_EQ(status.Name, u"Zolta Installer Builder, Zolta Installer Builder \u00A9 2026 Zolta Software");
  EXPECT_EQ(status.Role, ROLE_SYSTEM_STATUSBAR);

  for (const PageReading& page : PageReadings()) {
    run.GoToPage(page.Page);
    for (const Expected& control : page.Controls) {
      const test::Reading read = test::ReadAloud(run.Item(control.Id));
      EXPECT_EQ(read.Name, control.Name) << "page " << page.Page << ", control " << control.Id;
      // For these controls the role depends on whether Windows or Wine answers, so only the name
      // and being read out are checked.
      if (control.Role != kSystemRole) {
        EXPECT_EQ(read.Role, control.Role) << ToUtf8(control.Name);
      }
      EXPECT_TRUE(test::IsReadOut(read)) << ToUtf8(control.Name);
    }
  }

  // The publish details' editor, by the key it edits.
  run.GoToPage(ApplicationFeaturesPage);
  // Opens the editor in the grid. It is a child of the grid, which is why it is looked up there
  // below, and it must read as the key of the row being edited.
  run.EditRow(DisplayNameRow);
  EXPECT_EQ(test::ReadAloud(GetDlgItem(run.Item(PublishGrid::kGridId), PublishGrid::kEditId)).Name, u"Display Name");

  // The lists' rows: a file, a desktop icon's cells, a publish detail's key and value, and the report's rows
  // with their kind first, as many errors as the counts say.
  const StringList files = test::ItemNames(run.Item(ExplorerPage::kListId));
  EXPECT_EQ(files.size(), 3u);
  // Looked for anywhere in the list, so the order of the files is left open.
  EXPECT_NE(std::find(files.begin(), files.end(), u"Readme.txt"), files.end());
  EXPECT_EQ(test::ItemNames(run.Item(ItemPages::ListId(ItemList::DesktopIcons))),
            StringList{u"Viewer Readme, Readme.txt"});
  EXPECT_EQ(test::ItemNames(run.Item(PublishGrid::kGridId)).at(0), u"Key Name: ");
  const StringList rows = test::ItemNames(run.Item(ReportPage::kListId));
  // Stops the test here if the count is off, as rows are indexed next. 26 is the sum of the
  // counts: 5 + 2 + 14 + 5.
  ASSERT_EQ(rows.size(), 26u);
  // The first word is the kind put in front for the reader; the second belongs to the row's own
  // text.
  EXPECT_EQ(rows[0], u"Success: Success - Application Name Has Been Specified, Program Details");
  EXPECT_EQ(rows[1], u"Error: Error - No Application Path Specified, Program Details");
  EXPECT_EQ(test::ReadAloud(run.Item(ReportPage::kListId), 2).Role, ROLE_SYSTEM_LISTITEM);
  const std::array<const char16_t*, 4> kinds = {u"Error: ", u"Warning: ", u"Information: ", u"Success: "};
  std::array<int, 4> counted{};
  for (const String& row : rows) {
    for (size_t k = 0; k < kinds.size(); ++k) counted[k] += row.starts_with(kinds[k]) ? 1 : 0;
  }
  // Same order as kinds. A row without a known kind in front would be counted nowhere and leave a
  // number short.
  EXPECT_EQ(counted, (std::array<int, 4>{5, 2, 14, 5}));

  for (const HWND ornament : Ornaments(run.Window())) EXPECT_FALSE(test::IsReadOut(test::ReadAloud(ornament)));
  EXPECT_FALSE(test::IsReadOut(test::ReadAloud(test::ChildWithText(run.Window(), kCountCaptions))))
      << "the captions are read with the counts";

  run.Command(GeneralCommand::Exit);
  // AnswerBox presses Yes only if the message contains "leave"; otherwise the box stays open and
  // the program does not end.
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
  EXPECT_TRUE(run.Ended());
}

// Shift+Tab from the first box goes over the tabs to the commands, from the last to the first; each is a focused
// push button when reached. Space runs Check For Updates, Enter runs Open.
TEST_F(BuilderAccessibility, TabReachesTheCommandsAndSpaceOrEnterRunsThem) {
  BuilderRun run(Exe(), u"");
  const HWND window = run.Window();
  ASSERT_NE(window, nullptr);
  // The keys go to whatever has the focus, so the walk starts only when the first box has it.
  ASSERT_TRUE(WaitForFocus(window, run.Item(DetailsPage::kFirstId)));
  // Sent through the real keyboard, because a posted Tab would not make Shift count as held.
  test::PressChord(window, {VK_SHIFT, VK_TAB});
  ASSERT_TRUE(WaitForFocus(window, run.Item(ProjectPages::kTabId)));
  // Goes from Exit back to New Project, waiting for the focus after each step so that a wrong stop
  // is reported by its name.
  for (auto c = std::rbegin(kCommands); c != std::rend(kCommands); ++c) {
    test::PressChord(window, {VK_SHIFT, VK_TAB});
    const HWND button = CommandButton(run, c->Command);
    ASSERT_TRUE(WaitForFocus(window, button)) << ToUtf8(c->Name);
    const test::Reading read = test::ReadAloud(button);
    EXPECT_EQ(read.Name, c->Name);
    EXPECT_EQ(read.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_TRUE(read.State & STATE_SYSTEM_FOCUSED) << ToUtf8(c->Name);
  }
  // The walk ended on New Project, so four Tabs forward lead to Check For Updates.
  for (const GeneralCommand next :
       {GeneralCommand::Open, GeneralCommand::Save, GeneralCommand::Compile, GeneralCommand::CheckForUpdates}) {
    test::PressChord(window, {VK_TAB});
    ASSERT_TRUE(WaitForFocus(window, CommandButton(run, next)));
  }
  test::PressKey(window, VK_SPACE);
  // Quick because SetUp points the program at a server that refuses connections. AnswerBox also
  // waits for the box to close before the next keys are sent.
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"could not be reached", IDOK), kServerUnreachable);

  const HWND open = CommandButton(run, GeneralCommand::Open);
  SetForegroundWindow(window);
  // Three steps back from Check For Updates: Compile, Save, Open. Only the last stop is checked.
  for (int i = 0; i < 3; ++i) test::PressChord(window, {VK_SHIFT, VK_TAB});
  ASSERT_TRUE(WaitForFocus(window, open));
  test::ScreenshotIfAsked(window, u"builder-focus-on-open-project");
  test::PressKey(window, VK_RETURN);
  // Takes a visible dialog with any caption, which works because the update box is already closed.
  const HWND dialog = test::FindTopLevel(L"#32770", [](const String&) { return true; });
  ASSERT_NE(dialog, nullptr) << "Enter on Open Project shows the open dialog";
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  // Waits for the dialog to be gone, so that the Escape below reaches the main window. The lambda
  // gives null while the dialog still exists, which keeps the wait going.
  test::WaitForWindow([dialog] { return IsWindow(dialog) ? nullptr : dialog; });

  // Escape in the main window must ask the same question as the Exit command.
  test::PressChord(window, {VK_ESCAPE});
  EXPECT_EQ(test::AnswerBox(kBoxTitle, u"leave", IDYES), u"Do you wish leave Zoltas Installer Builder?");
  EXPECT_TRUE(run.Ended());
}

}  // namespace
}  // namespace zi
