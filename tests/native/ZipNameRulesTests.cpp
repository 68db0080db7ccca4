// ZipNameRulesTests.cpp — which entry names extraction accepts, and the item filter's wildcards.
#include <gtest/gtest.h>

#include "common/core/zip/EntryPath.h"
#include "common/core/zip/NamePattern.h"

namespace zi::zip {
namespace {

// Checks two functions through tables of cases: EntryPathLevels, which splits an entry name into
// folder levels or returns no value to refuse it, and MatchesPattern, which compares a name with a
// wildcard pattern. A failing row prints its own name, so a new rule needs only a new row.
TEST(EntryPathLevels, KeepsRelativeNamesBelowTheFolder) {
  struct Case {
    String name;
    StringList levels;
  };
  // Both slashes separate levels, and a trailing one adds no empty level.
  const Case cases[] = {
      {u"InstallScript.txt", {u"InstallScript.txt"}},
      {u"Docs/Deep/Notes.txt", {u"Docs", u"Deep", u"Notes.txt"}},
      {u"Docs/", {u"Docs"}},
      {u"Docs\\Guide.txt", {u"Docs", u"Guide.txt"}},
      {u"a..b/.hidden", {u"a..b", u".hidden"}},
      {u"Caf\u00E9 \u4E2D.txt", {u"Caf\u00E9 \u4E2D.txt"}},
  };
  for (const Case& c : cases) {
    const std::optional<StringList> levels = EntryPathLevels(c.name);
    // ASSERT, not EXPECT: the next line dereferences the optional.
    ASSERT_TRUE(levels.has_value()) << ToUtf8(c.name);
    EXPECT_EQ(*levels, c.levels) << ToUtf8(c.name);
  }
}

TEST(EntryPathLevels, RefusesEveryWayOutOfTheFolder) {
  // A level of only dots and blanks is refused, even where "a/.." would stay inside. The NUL case
  // passes its length, 3, or the string would end at "a".
  const String refused[] = {
      u"",
      u"/etc/passwd",
      u"\\Windows\\evil.dll",
      u"\\\\server\\share\\a",
      u"C:\\evil",
      u"C:evil",
      u"c:/evil",
      u"..",
      u"../evil",
      u"a/../../evil",
      u"a\\..\\..\\evil",
      u"a/..",
      u"./a",
      u"a//b",
      u". ./evil",
      u"a/.. /evil",
      u"a/.../b",
      u"a:stream",
      String(u"a\0b", 3),
      u"a\nb",
  };
  for (const String& name : refused) EXPECT_FALSE(EntryPathLevels(name).has_value()) << ToUtf8(name);
}

TEST(MatchesPattern, WildcardsWithoutRegardToCase) {
  struct Case {
    String name, pattern;
    bool matches;
  };
  // A pattern must cover the whole name, so "*.txt" fails on "a.txt.bak"; "?" needs exactly one
  // character, while "*" also takes none.
  const Case cases[] = {
      {u"InstallScript.txt", u"*.txt", true},
      {u"InstallScript.TXT", u"*.txt", true},
      {u"Logo.Bmp", u"logo.???", true},
      {u"Logo.Bm", u"logo.???", false},
      {u"Files.RAR", u"*", true},
      {u"Files.RAR", u"F*s*R", true},
      {u"Files.RAR", u"*.txt", false},
      {u"a.txt.bak", u"*.txt", false},
      {u"\u00C4pfel", u"\u00E4*", true},
      {u"", u"*", true},
      {u"abc", u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << ToUtf8(c.name + u" " + c.pattern);
}

}  // namespace
}  // namespace zi::zip
