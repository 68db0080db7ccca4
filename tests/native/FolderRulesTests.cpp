// FolderRulesTests.cpp — CollapseBackslashes and ForceFolder's levels.
#include <gtest/gtest.h>

#include "common/core/FolderRules.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

// Tests how runs of backslashes are tidied and how a path is cut into the folders to create,
// outermost first. ForceFolderLevels is checked alone for the levels it gives, and ForceFolder
// then runs on a MemoryFileSystem that records what was created.
TEST(CollapseBackslashes, TidiesRunsAndDropsALeadingRun) {
  struct Case {
    String in, out;
  };
  // A leading run is dropped whole, so a share path loses its start; other runs shrink to one
  // backslash, and forward slashes stay.
  const Case cases[] = {
      {u"C:\\\\Program Files\\\\\\App", u"C:\\Program Files\\App"},
      {u"\\\\server\\share\\dir", u"server\\share\\dir"},
      {u"C:\\Apps\\", u"C:\\Apps\\"},
      {u"C:\\Apps\\\\", u"C:\\Apps\\"},
      {u"", u""},
      {u"\\\\\\", u""},
      {u"C://a//b", u"C://a//b"},
  };
  for (const Case& c : cases) EXPECT_EQ(CollapseBackslashes(c.in), c.out) << ToUtf8(c.in);
}

TEST(ForceFolder, LevelsFromTheRootOutermostFirst) {
  struct Case {
    String path;
    StringList levels;
  };
  // A closing backslash stays on the last level, and the share itself is not a level. An empty
  // list means that nothing is created.
  const Case cases[] = {
      {u"C:\\a\\b\\c", {u"C:\\a", u"C:\\a\\b", u"C:\\a\\b\\c"}},
      {u"C:\\a\\b\\", {u"C:\\a", u"C:\\a\\b", u"C:\\a\\b\\"}},
      {u"C:\\", {u"C:\\"}},
      {u"\\\\server\\share\\a\\b", {u"\\\\server\\share\\a", u"\\\\server\\share\\a\\b"}},
      {u"\\\\server\\share", {}},
      // Forms that name no drive or share create nothing at all.
      {u"a\\b", {}},
      {u"\\a\\b", {}},
      {u"C:a\\b", {}},
      {u"\\\\?\\C:\\a", {}},
      {u"\\\\.\\C:\\a", {}},
      {u"\\\\server", {}},
      {u"", {}},
      // A "." or ".." level could reach outside the path.
      {u"C:\\a\\..\\..\\b", {}},
      {u"C:\\a\\.\\b", {}},
      {u"C:\\a/../b", {}},
      {u"C:\\a..b\\c", {u"C:\\a..b", u"C:\\a..b\\c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ForceFolderLevels(c.path), c.levels) << ToUtf8(c.path);
}

TEST(ForceFolder, StopsLookingAfter512Characters) {
  String path = u"C:";
  // Each round adds 8 characters, so the path has 2 + 70 * 8 = 562.
  for (int i = 0; i < 70; ++i) path += u"\\folder" + String(1, static_cast<char16_t>(u'0' + i % 10));
  ASSERT_EQ(path.size(), 562u);
  // Backslashes stand at 2 + 8k; the last one among the first 512 characters is at 506.
  const StringList levels = ForceFolderLevels(path);
  // The backslash at 2 only ends the drive. Those at 10 to 506 each end a level, which makes 63;
  // the next one, at 514, is past the limit.
  ASSERT_EQ(levels.size(), 63u);
  EXPECT_EQ(levels.front(), u"C:\\folder0");
  EXPECT_EQ(levels.back(), path.substr(0, 506));
}

TEST(ForceFolder, CreatesOnlyWhatIsMissing) {
  test::MemoryFileSystem files;
  files.folders = {u"C:\\", u"C:\\a"};
  ForceFolder(u"C:\\a\\b\\c", files);
  EXPECT_EQ(files.created, (StringList{u"C:\\a\\b", u"C:\\a\\b\\c"}));

  // The list grows over calls, so it is emptied to show that the second call adds nothing.
  files.created.clear();
  ForceFolder(u"C:\\a\\b\\c", files);
  EXPECT_TRUE(files.created.empty());
}

}  // namespace
}  // namespace zi
