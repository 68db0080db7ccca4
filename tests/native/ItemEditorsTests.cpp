// ItemEditorsTests.cpp — the three item editors over a recording view: modes, rows, totals and questions.
#include <gtest/gtest.h>

#include "builder/core/ArchiveChoices.h"
#include "builder/core/ItemEditors.h"
#include "builder/core/ProjectFile.h"
#include "tests/support/BuilderFakes.h"

namespace zi {
namespace {

using test::RecordingItemView;
using test::RecordingReportView;
using test::ScriptedPrompts;

// Drives the builder's three item editors as its window would, with typed text, chosen entries,
// selected rows and button clicks, and then looks at what arrived in the project, the view and the
// prompts. An editor gathers its inputs and, on the button, stores them in a slot of the shared
// project; the view then gets new rows, a new total and cleared inputs. Edit and delete commands
// given to the group of editors go to the one whose page was reported last, so a test calls
// PageChanged before them. The view, the report and the prompts are fakes that record what they
// are given.
class ItemEditorsTest : public ::testing::Test {
 protected:
  InstallerProject project;
  RecordingReportView reportView;
  // Takes the two members above it, and editors takes this one in turn. Members are built in the
  // order they are declared, so that order has to stay.
  ProjectSession session{project, reportView};
  RecordingItemView view;
  ScriptedPrompts prompts;
  ItemEditors editors{session, view, prompts};
  // References into editors, so a test may use an editor directly and through editors in turn and
  // still see one state.
  ItemEditor& icons = editors.Editor(ItemList::DesktopIcons);
  ItemEditor& groups = editors.Editor(ItemList::ProgramGroups);
  ItemEditor& associations = editors.Editor(ItemList::Associations);

  // App.exe, app.ico, Docs\Readme.txt, Uninstall.EXE
  void SetUp() override {
    ResetProject(project);
    // File choices are picked by their index in this list. For an icon's path, 0 is App.exe and 3
    // is Uninstall.EXE.
    editors.SetFileChoices(ArchiveChoicesOf({u"App.exe", u"app.ico", u"Docs\\Readme.txt", u"Uninstall.EXE"}, {}));
  }

  void AddIcon(const String& title, int file) {
    icons.TextChanged(DesktopIconInput::Title, title);
    icons.EntryChosen(DesktopIconInput::Path, file);
    // The button adds only in Add mode; during an update it would store into the item being
    // edited.
    icons.ButtonClick();
  }
  void AddShortcut(const String& group, const String& title, int file) {
    groups.TextChanged(ProgramGroupInput::GroupName, group);
    groups.TextChanged(ProgramGroupInput::Title, title);
    groups.EntryChosen(ProgramGroupInput::Path, file);
    groups.ButtonClick();
  }
  void AddAssociation(const String& ext, const String& desc) {
    associations.TextChanged(AssociationInput::Ext, ext);
    associations.TextChanged(AssociationInput::Desc, desc);
    // Both file boxes have a shorter list of their own: icon 0 is app.ico, and program 1 is
    // Uninstall.EXE because only the two programs are offered.
    associations.EntryChosen(AssociationInput::IconFile, 0);
    associations.EntryChosen(AssociationInput::ExeFile, 1);
    associations.ButtonClick();
  }
};

TEST_F(ItemEditorsTest, RowsShowOccupiedSlotsInOrderAfterADelete) {
  AddIcon(u"One", 0);
  AddIcon(u"Two", 2);
  AddIcon(u"Three", 3);
  // The answer is set beforehand because the question is asked and answered inside the delete
  // call.
  prompts.answers = {true};
  icons.RowSelected(0);
  icons.DeleteThisItem();
  EXPECT_EQ(prompts.asked.back(), u"Do you wish to remove the desktop icon \"One\" from your project?");
  EXPECT_TRUE(project.Items.DesktopIcons[0].Path.empty());
  // Rows skip the emptied slot, so from here on row 0 stands for slot 1 and row 1 for slot 2. The
  // editor has to translate a row to its slot before it reads or changes anything.
  EXPECT_EQ(view.rows[ItemList::DesktopIcons],
            (std::vector<StringList>{{u"Two", u"Docs\\Readme.txt"}, {u"Three", u"Uninstall.EXE"}}));
  EXPECT_EQ(view.totals[ItemList::DesktopIcons], u"Total Desktop Icons : 2");

  icons.RowSelected(0);
  // Needed because the edit command below goes through editors, which has to know the page to pick
  // the right editor.
  editors.PageChanged(DesktopIconsPage);
  icons.RowSelected(0);
  editors.EditThisItem();
  EXPECT_EQ(icons.Mode(), EditorMode::Update);
  EXPECT_EQ(view.modes[ItemList::DesktopIcons], EditorMode::Update);
  EXPECT_EQ(String(ButtonCaption(icons.Mode())), u"Update");
  EXPECT_EQ(view.Text(ItemList::DesktopIcons, DesktopIconInput::Title), u"Two");
  // The stored path is looked up in the choices again: Docs\Readme.txt has index 2.
  EXPECT_EQ(view.Selection(ItemList::DesktopIcons, DesktopIconInput::Path), 2);
  icons.RowSelected(1);  // the list is locked while updating
  icons.TextChanged(DesktopIconInput::Title, u"Second");
  icons.ButtonClick();
  // Row 0 was edited, so the new title belongs in slot 1, and the click on the other row in
  // between must not redirect it.
  EXPECT_EQ(project.Items.DesktopIcons[1].Title, u"Second");
  EXPECT_EQ(String(ButtonCaption(icons.Mode())), u"Add");
  EXPECT_EQ(view.Text(ItemList::DesktopIcons, DesktopIconInput::Title), u"");

  prompts.answers = {true};
  icons.RowSelected(1);
  editors.DeleteThisItem();
  EXPECT_EQ(prompts.asked.back(), u"Do you wish to remove the desktop icon \"Three\" from your project?");
  // Row 1 was slot 2, the item titled Three.
  EXPECT_FALSE(IsOccupied(project.Items.DesktopIcons[2]));

  AddIcon(u"Again", 0);
  // The new item takes the gap in slot 0, so it shows as the first row although it was added last.
  EXPECT_EQ(project.Items.DesktopIcons[0].Title, u"Again");
  EXPECT_EQ(view.rows[ItemList::DesktopIcons].front(), (StringList{u"Again", u"App.exe"}));
}

TEST_F(ItemEditorsTest, EveryListStoresItsFieldsAndColumns) {
  AddShortcut(u"Zolta", u"Paint", 0);
  AddAssociation(u".zpt", u"Zolta picture");
  const ProgramGroup& shortcut = project.Items.ProgramGroups[0];
  EXPECT_EQ((StringList{shortcut.GroupName, shortcut.Title, shortcut.Path}),
            (StringList{u"Zolta", u"Paint", u"App.exe"}));
  EXPECT_EQ(view.rows[ItemList::ProgramGroups], (std::vector<StringList>{{u"Zolta", u"Paint", u"App.exe"}}));
  const Association& association = project.Items.Associations[0];
  EXPECT_EQ((StringList{association.Ext, association.Desc, association.IconFile, association.ExeFile}),
            (StringList{u".zpt", u"Zolta picture", u"app.ico", u"Uninstall.EXE"}));
  EXPECT_EQ(view.rows[ItemList::Associations],
            (std::vector<StringList>{{u".zpt", u"Zolta picture", u"app.ico", u"Uninstall.EXE"}}));
  EXPECT_EQ(view.totals[ItemList::ProgramGroups], u"Total Program Groups : 1");
  EXPECT_EQ(view.totals[ItemList::Associations], u"Total Associations : 1");
  // A successful store empties the inputs, text and selection alike, ready for the next item.
  EXPECT_EQ(view.Text(ItemList::ProgramGroups, ProgramGroupInput::GroupName), u"");
  EXPECT_EQ(view.Selection(ItemList::Associations, AssociationInput::ExeFile), std::nullopt);
}

TEST_F(ItemEditorsTest, AnEmptyInputRefusesTheStoreAndKeepsTheMode) {
  struct Case {
    ItemList list;
    int input;
  };
  // Each case leaves out one input of one list, and together they cover every input of all three.
  const Case cases[] = {
      {ItemList::DesktopIcons, DesktopIconInput::Title},       {ItemList::DesktopIcons, DesktopIconInput::Path},
      {ItemList::ProgramGroups, ProgramGroupInput::Title},     {ItemList::ProgramGroups, ProgramGroupInput::Path},
      {ItemList::ProgramGroups, ProgramGroupInput::GroupName}, {ItemList::Associations, AssociationInput::Ext},
      {ItemList::Associations, AssociationInput::Desc},        {ItemList::Associations, AssociationInput::IconFile},
      {ItemList::Associations, AssociationInput::ExeFile}};
  const std::map<ItemList, int> inputCounts = {
      {ItemList::DesktopIcons, 2}, {ItemList::ProgramGroups, 3}, {ItemList::Associations, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ItemEditor& editor = editors.Editor(c.list);
    for (int input = 0; input < inputCounts.at(c.list); ++input) {
      // Each input gets both a text and a choice, so the loop needn't know which kind of box it
      // is. The input under test gets an empty text and no entry.
      editor.TextChanged(input, input == c.input ? u"" : u" ");
      editor.EntryChosen(input, input == c.input ? std::nullopt : std::optional<int>(0));
    }
    prompts.shown.clear();
    // Reset only after the inputs are filled, because typing already marks the project as
    // modified.
    project.Modified = false;
    editor.ButtonClick();
    // Has to stop the test when nothing was shown, as the next line reads the first message.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0], std::make_pair(MessageKind::Error, String(kPopulateAllBoxes)));
    EXPECT_EQ(editor.Mode(), EditorMode::Add);
    EXPECT_FALSE(project.Modified);
  }
  EXPECT_EQ(ProgramGroupCount(project) + DesktopIconCount(project) + AssociationCount(project), 0);
}

TEST_F(ItemEditorsTest, AFullListTakesNoMoreItemsSilently) {
  // The same extension goes in every time, so the list is filled with duplicates and the editor
  // doesn't object.
  for (int i = 0; i < kSlotCount; ++i) AddAssociation(u".a", u"same description");
  EXPECT_EQ(AssociationCount(project), kSlotCount);
  associations.TextChanged(AssociationInput::Ext, u".b");
  associations.TextChanged(AssociationInput::Desc, u"one too many");
  associations.EntryChosen(AssociationInput::IconFile, 0);
  associations.EntryChosen(AssociationInput::ExeFile, 0);
  // Cleared after the typing above, so that only the button click could set it again.
  project.Modified = false;
  associations.ButtonClick();
  EXPECT_EQ(view.totals[ItemList::Associations], u"Total Associations : 33");
  // A full list isn't an error to the user: no message appears, and the total stays at 33.
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_FALSE(project.Modified);  // the inputs were not cleared either
  EXPECT_EQ(project.Items.Associations[32].Ext, u".a");
}

TEST_F(ItemEditorsTest, GroupNameChoicesAreTheSortedUniqueNamesInUse) {
  AddShortcut(u"Tools", u"A", 0);
  AddShortcut(u"Games", u"B", 0);
  AddShortcut(u"tools", u"C", 0);
  // All three shortcuts keep their rows; only the choices for the group name are merged. Tools and
  // tools count as one, in the spelling entered first.
  EXPECT_EQ(view.rows[ItemList::ProgramGroups].size(), 3u);
  EXPECT_EQ(view.Choices(ItemList::ProgramGroups, ProgramGroupInput::GroupName), (StringList{u"Games", u"Tools"}));
}

TEST_F(ItemEditorsTest, PageChangeAbandonsAnEdit) {
  AddIcon(u"One", 0);
  icons.RowSelected(0);
  editors.PageChanged(DesktopIconsPage);
  editors.EditThisItem();
  // Going to another page ends an edit without storing it. Back on the page, the editor is in Add
  // mode with empty inputs, and the item is as it was.
  editors.PageChanged(ApplicationDetailsPage);
  editors.PageChanged(DesktopIconsPage);
  EXPECT_EQ(view.modes[ItemList::DesktopIcons], EditorMode::Add);
  EXPECT_EQ(view.Text(ItemList::DesktopIcons, DesktopIconInput::Title), u"");
  EXPECT_EQ(view.Selection(ItemList::DesktopIcons, DesktopIconInput::Path), std::nullopt);
  EXPECT_EQ(project.Items.DesktopIcons[0].Title, u"One");
}

TEST_F(ItemEditorsTest, EditingAnItemWhoseFileLeftTheArchiveNeedsANewPick) {
  AddIcon(u"One", 0);
  // The stored App.exe is no longer among the choices, so editing the item has no index to select
  // and the box stays empty.
  editors.SetFileChoices(ArchiveChoicesOf({u"Other.exe"}, {}));
  editors.PageChanged(DesktopIconsPage);
  icons.RowSelected(0);
  editors.EditThisItem();
  EXPECT_EQ(view.Selection(ItemList::DesktopIcons, DesktopIconInput::Path), std::nullopt);
  // The empty file box makes the update fail like any other empty input, and the item keeps its
  // old path until a file is picked.
  icons.ButtonClick();
  EXPECT_EQ(prompts.shown.back().second, kPopulateAllBoxes);
  EXPECT_EQ(project.Items.DesktopIcons[0].Path, u"App.exe");
}

// The pop-up menu opens on any right-click, also where no row is selected.
TEST_F(ItemEditorsTest, WithoutASelectedRowNothingIsReadOrChanged) {
  AddIcon(u"One", 0);
  AddShortcut(u"G", u"S", 0);
  AddAssociation(u".x", u"X");
  // The lines of the project file hold the stored items, so one comparison covers all three lists
  // at once.
  const StringList before = ProjectFileLines(project);
  for (const auto& [list, page] :
       {std::pair{ItemList::DesktopIcons, DesktopIconsPage}, std::pair{ItemList::ProgramGroups, ProgramGroupsPage},
        std::pair{ItemList::Associations, FileAssociationsPage}}) {
    editors.PageChanged(page);
    project.Modified = false;
    // A yes is kept ready so that a delete which wrongly went ahead would really remove the item
    // and be noticed.
    prompts.answers = {true};
    editors.DeleteThisItem();
    editors.EditThisItem();
    EXPECT_EQ(editors.Editor(list).Mode(), EditorMode::Add);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(project.Modified);
  }
  EXPECT_EQ(ProjectFileLines(project), before);
  // An update whose item was deleted meanwhile stores nothing.
  editors.PageChanged(DesktopIconsPage);
  icons.RowSelected(0);
  editors.EditThisItem();
  prompts.answers = {true};
  // Deletes the item while its edit is still open. The button click that follows must not write
  // the inputs back into the emptied slot.
  editors.DeleteThisItem();
  const StringList afterDelete = ProjectFileLines(project);
  icons.ButtonClick();
  EXPECT_EQ(ProjectFileLines(project), afterDelete);
  EXPECT_EQ(DesktopIconCount(project), 0);
}

TEST_F(ItemEditorsTest, DeleteQuestionsQuoteTheKeyAndNoKeepsTheItem) {
  // The question for a program group quotes the shortcut's title, its key field, and not the name
  // of the group.
  AddShortcut(u"Group", u"Shortcut", 0);
  AddAssociation(u".zpt", u"Zolta picture");
  const std::pair<int, const char16_t*> cases[] = {
      {ProgramGroupsPage, u"Do you wish to remove the program group \"Shortcut\" from your project?"},
      {FileAssociationsPage, u"Do you wish to remove the association \".zpt\" from your project?"}};
  for (const auto& [page, question] : cases) {
    editors.PageChanged(page);
    // The lists are numbered in the same order as their pages, starting at the desktop icons, so
    // the distance from that page gives the list. Reordering either one breaks this conversion.
    editors.Editor(ItemList(page - DesktopIconsPage)).RowSelected(0);
    prompts.answers = {false};
    editors.DeleteThisItem();
    EXPECT_EQ(prompts.asked.back(), question);
  }
  EXPECT_EQ(ProgramGroupCount(project) + AssociationCount(project), 2);

  // No page change is needed, as the loop ended on the associations page.
  editors.Editor(ItemList::Associations).RowSelected(0);
  project.Modified = false;
  prompts.answers = {true};
  editors.DeleteThisItem();
  EXPECT_TRUE(project.Modified);
  // The delete runs the checks again. With the only association gone, the latest report says at
  // this entry that there are none.
  EXPECT_EQ(reportView.last->Findings[24].Description, u"Info - No Program Assoications Will Be Present");
  EXPECT_EQ(view.totals[ItemList::Associations], u"Total Associations : 0");
}

TEST_F(ItemEditorsTest, TypingInATextBoxReChecksAndMarksTheProject) {
  // The text boxes that are checked as they are typed in. The group name isn't among them and is
  // tested on its own at the end.
  const std::pair<ItemList, int> textBoxes[] = {{ItemList::DesktopIcons, DesktopIconInput::Title},
                                                {ItemList::ProgramGroups, ProgramGroupInput::Title},
                                                {ItemList::Associations, AssociationInput::Ext},
                                                {ItemList::Associations, AssociationInput::Desc}};
  for (const auto& [list, input] : textBoxes) {
    project.Modified = false;
    const int shown = reportView.shown;
    editors.Editor(list).TextChanged(input, u"x");
    EXPECT_TRUE(project.Modified);
    // One more than before means that each change of text runs the checks exactly once.
    EXPECT_EQ(reportView.shown, shown + 1);
  }
  project.Modified = false;
  // Typing a group name leaves the project unmarked, unlike the boxes above.
  groups.TextChanged(ProgramGroupInput::GroupName, u"typed group");
  EXPECT_FALSE(project.Modified);
}

}  // namespace
}  // namespace zi
