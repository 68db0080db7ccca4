// ShortcutRulesTests.cpp — paths below the install folder, working folders, path comparison and a
// group's own shortcuts.
#include <gtest/gtest.h>

#include <tuple>

#include "install/core/run/ShortcutRules.h"

namespace zi {
namespace {

// The folder keeps its own form; the item's path below it takes backslashes only.
TEST(ShortcutRules, PathsBelowTheInstallFolderUseBackslashesOnly) {
  const std::tuple<const char16_t*, const char16_t*, const char16_t*> cases[] = {
      {u"C:\\Apps\\Held Out App", u"App.exe", u"C:\\Apps\\Held Out App\\App.exe"},
      {u"C:\\Apps\\Held Out App", u"Bin/App.exe", u"C:\\Apps\\Held Out App\\Bin\\App.exe"},
      {u"C:\\Apps\\Held Out App", u"Bin/Art\\app.ico", u"C:\\Apps\\Held Out App\\Bin\\Art\\app.ico"},
      {u"\\\\server\\share\\App", u"Docs/Read me.txt", u"\\\\server\\share\\App\\Docs\\Read me.txt"},
  };
  for (const auto& [folder, relative, path] : cases) EXPECT_EQ(PathBelow(folder, relative), path) << ToUtf8(relative);
}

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

}  // namespace
}  // namespace zi
