// ShortcutRulesTests.cpp — working folders, path comparison and a group's own shortcuts.
#include <gtest/gtest.h>

#include "install/core/run/ShortcutRules.h"

namespace zi {
namespace {

TEST(ShortcutRules, WorkingFolderEndsAtTheLastSeparator) {
  EXPECT_EQ(WorkingFolderOf(u"C:\\Apps\\Paint/App.exe"), u"C:\\Apps\\Paint/");
  EXPECT_EQ(WorkingFolderOf(u"C:\\Apps\\Paint\\App.exe"), u"C:\\Apps\\Paint\\");
  EXPECT_EQ(WorkingFolderOf(u"C:App.exe"), u"C:");
  EXPECT_EQ(WorkingFolderOf(u"App.exe"), u"");
}

TEST(ShortcutRules, SamePathIgnoresCaseAndSlashDirection) {
  EXPECT_TRUE(SamePath(u"C:\\Apps\\Paint/App.exe", u"c:\\apps\\paint\\APP.EXE"));
  EXPECT_FALSE(SamePath(u"C:\\Apps\\Paint\\App.exe", u"C:\\Apps\\Other\\App.exe"));
}

TEST(ShortcutRules, AGroupsShortcutsAreItsUsedSlots) {
  SlotArray<ProgramGroup> groups;
  groups[0] = {u"Zolta", u"Paint", u"App.exe"};
  groups[3] = {u"Other", u"Tool", u"Tool.exe"};
  groups[7] = {u"Zolta", u"Read me", u"ReadMe.txt"};
  groups[9] = {u"Zolta", u"No path", u""};
  const auto shortcuts = ShortcutsOfGroup(groups, u"Zolta");
  ASSERT_EQ(shortcuts.size(), 2u);
  EXPECT_EQ(shortcuts[0].Title, u"Paint");
  EXPECT_EQ(shortcuts[1].Path, u"ReadMe.txt");
}

}  // namespace
}  // namespace zi
