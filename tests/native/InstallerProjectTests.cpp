// InstallerProjectTests.cpp — the project model: reset, slots, counts, SortUnique, title.
#include <gtest/gtest.h>

#include "builder/core/InstallerProject.h"
#include "builder/core/SortUnique.h"

namespace zi {
namespace {

// Checks the project model: what a reset leaves behind, how items are counted, added and removed,
// and how a list of names is sorted without duplicates. The project tests start from a project
// that was filled in first and then reset, so a value that survives the reset can show up in them.
// Items live in a fixed number of slots; removing one empties its slot without moving the others,
// and adding takes the first empty slot.
InstallerProject NewProject() {
  InstallerProject p;
  p.Modified = true;
  p.ProjectFileName = u"C:\\old.QVProj";
  p.Application.ApplicationName = u"Old";
  p.Items.Associations[3] = {u".x", u"", u"", u""};
  ResetProject(p);
  return p;
}

TEST(InstallerProject, ResetGivesTheNewProjectState) {
  const InstallerProject p = NewProject();
  EXPECT_FALSE(p.Modified);
  EXPECT_TRUE(p.ProjectFileName.empty());
  EXPECT_EQ(DesktopIconCount(p), 0);
  EXPECT_EQ(ProgramGroupCount(p), 0);
  EXPECT_EQ(AssociationCount(p), 0);
  // A new project isn't quite empty: the uninstaller is already in its archive list, and one row
  // of the publish details names it.
  EXPECT_EQ(p.ArchiveFileList, StringList{u"Uninstall.EXE"});
  for (size_t row = 0; row < p.PublishDetails.size(); ++row) {
    EXPECT_EQ(p.PublishDetails[row], row == UninstallStringRow ? u"Uninstall.Exe" : u"") << row;
  }
  const StringList lines = InstallScriptLines(p);
  // Script lines are numbered from 1 and the list from 0, hence the subtraction.
  for (int line = 1; line <= kApplicationDetailCount; ++line) EXPECT_EQ(lines[static_cast<size_t>(line - 1)], u"");
  EXPECT_EQ(BuilderWindowTitle(p), u"Zoltas Installer Builder - Build(1032)");
}

TEST(InstallerProject, TitleNamesTheProjectFile) {
  InstallerProject p = NewProject();
  p.ProjectFileName = u"C:\\Work\\Paint.QVProj";
  EXPECT_EQ(BuilderWindowTitle(p), u"Zoltas Installer Builder - Build(1032) - C:\\Work\\Paint.QVProj");
}

TEST(InstallerProject, CountsLookOnlyAtTheKeyField) {
  InstallerProject p = NewProject();
  p.Items.DesktopIcons[2].Path = u"App.exe";                     // no title: empty
  p.Items.ProgramGroups[5] = {u"", u"Paint", u""};               // title without group name: counts
  p.Items.Associations[9] = {u"", u"Text", u"a.exe", u"a.ico"};  // no extension: empty
  p.Items.Associations[10].Ext = u".txt";
  EXPECT_EQ(DesktopIconCount(p), 0);
  EXPECT_EQ(ProgramGroupCount(p), 1);
  EXPECT_EQ(AssociationCount(p), 1);
  // Slot 2 has a path but no title, so slot 0 is still the first empty one and nothing counts as
  // an icon.
  EXPECT_EQ(FirstEmptySlot(p.Items.DesktopIcons), 0);
}

TEST(InstallerProject, RemovingLeavesAGapThatTheNextAddFills) {
  InstallerProject p = NewProject();
  for (const char16_t* title : {u"A", u"B", u"C"}) AddToFirstEmptySlot(p.Items.DesktopIcons, {title, u"a.exe"});
  // A, B and C stand in slots 0, 1 and 2. Emptying slot 0 leaves B and C at their indexes, so an
  // index held elsewhere still means the same item.
  EmptySlot(p.Items.DesktopIcons, 0);
  EXPECT_EQ(DesktopIconCount(p), 2);
  EXPECT_EQ(OccupiedSlots(p.Items.DesktopIcons), (std::vector<int>{1, 2}));
  EXPECT_EQ(p.Items.DesktopIcons[1].Title, u"B");

  EXPECT_EQ(AddToFirstEmptySlot(p.Items.DesktopIcons, {u"D", u"d.exe"}), 0);
  EXPECT_EQ(OccupiedSlots(p.Items.DesktopIcons), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(p.Items.DesktopIcons[0].Title, u"D");
}

TEST(InstallerProject, AFullListTakesNoMore) {
  InstallerProject p = NewProject();
  for (int i = 0; i < kSlotCount; ++i) {
    // After 26 letters the extensions repeat, so this also shows that adding doesn't refuse
    // duplicates.
    EXPECT_EQ(AddToFirstEmptySlot(p.Items.Associations,
                                  {u".e" + String(1, static_cast<char16_t>(u'a' + i % 26)), u"", u"", u""}),
              i);
  }
  // Copied before the refused add, to show that the last slot isn't overwritten.
  const SlotLists before = p.Items;
  EXPECT_EQ(AddToFirstEmptySlot(p.Items.Associations, {u".new", u"", u"", u""}), std::nullopt);
  EXPECT_EQ(AssociationCount(p), kSlotCount);
  EXPECT_EQ(FirstEmptySlot(p.Items.Associations), std::nullopt);
  EXPECT_EQ(p.Items.Associations[32].Ext, before.Associations[32].Ext);
}

TEST(SortUnique, SortsIgnoringCaseAndKeepsOneOfEachName) {
  struct Case {
    StringList in;
    StringList out;
  };
  // Of names that differ only in case, the one that comes first in the input keeps its spelling:
  // A.ICO stands before a.ico in the first case and after it in the second. Accented letters are
  // matched the same way.
  const Case cases[] = {
      {{u"b.exe", u"A.ICO", u"a.ico", u"Uninstall.EXE"}, {u"A.ICO", u"b.exe", u"Uninstall.EXE"}},
      {{u"a.ico", u"A.ICO"}, {u"a.ico"}},
      {{}, {}},
      {{u"Zeta", u"alpha", u"Beta", u"ALPHA", u"beta"}, {u"alpha", u"Beta", u"Zeta"}},
      {{u"\u00C9t\u00E9.txt", u"\u00E9T\u00C9.TXT", u"a.txt"}, {u"a.txt", u"\u00C9t\u00E9.txt"}},
  };
  // Taken by value, because SortUnique changes the list in place and the cases are const.
  for (Case c : cases) {
    SortUnique(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

}  // namespace
}  // namespace zi
