// TextTests.cpp — ANSI (Windows-1252) and UTF conversions, line splitting and joining.
#include <gtest/gtest.h>

#include "common/core/AccessKey.h"
#include "common/core/AnsiCodePage.h"
#include "common/core/TextLines.h"

namespace zi {
namespace {

// Checks the text helpers with small tables of input and expected output: captions with access
// keys, Windows-1252 and UTF conversion, and splitting and joining lines. The conversions never
// fail on bad input but put a replacement character in its place, so several rows feed them broken
// or unmappable text.
TEST(AccessKey, IsTheLetterAfterTheFirstSingleAmpersand) {
  const std::pair<const char16_t*, std::optional<char16_t>> cases[] = {
      {u"&Path Name :", u'p'},  {u"Application &Name :", u'n'},
      {u"Tom && &Jerry", u'j'}, {u"Tom && Jerry", {}},
      {u"No key", {}},          {u"Ends in &", {}},
  };
  for (const auto& [caption, key] : cases) EXPECT_EQ(AccessKeyOf(caption), key) << ToUtf8(caption);
}

TEST(AccessKey, TheShownCaptionLosesItsMarksAndKeepsALiteralAmpersand) {
  // A doubled ampersand shows as one, a single one disappears, and one at the very end stays
  // because no letter follows it.
  const std::pair<const char16_t*, const char16_t*> cases[] = {{u"&Path Name :", u"Path Name :"},
                                                               {u"Tom && &Jerry", u"Tom & Jerry"},
                                                               {u"No key", u"No key"},
                                                               {u"Ends in &", u"Ends in &"}};
  for (const auto& [caption, shown] : cases) EXPECT_EQ(ShownCaption(caption), shown) << ToUtf8(caption);
}

TEST(AnsiCodePage, EveryByteRoundTrips) {
  std::string all;
  // The counter is an int because a char could never reach 256.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(AnsiCodePage, MapsWindows1252AndReplacesWhatItCannotHold) {
  struct Case {
    String text;
    std::string ansi;
  };
  const Case cases[] = {
      {u"Caf\u00E9", "Caf\xE9"}, {u"\u20AC 5", "\x80 5"},  {u"\u0178\u017E", "\x9F\x9E"},
      {u"\u4E2D\u6587", "??"},   {u"a\U0001F600b", "a?b"},  // a surrogate pair is one character
  };
  for (const Case& c : cases) EXPECT_EQ(ToAnsi(c.text), c.ansi);
}

TEST(TextLines, JoinEndsEveryLineWithCrLfAndKeepsOneValuePerLine) {
  // Each line break inside a value becomes one space, so the closing "\r\n" of the third value
  // leaves two before the real line end.
  EXPECT_EQ(JoinAnsiLines({u"one", u"", u"tw\ro\nthree\r\n"}), "one\r\n\r\ntw o three  \r\n");
  EXPECT_EQ(JoinAnsiLines({u"\u4E2D"}), "?\r\n");
}

TEST(TextLines, SplitsAtCrLfOrEitherAlone) {
  struct Case {
    String text;
    StringList lines;
  };
  // A closing line end starts no further line, and "\n\r" is two breaks with an empty line between
  // them.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb\nc\r\n", {u"a", u"b", u"c"}},
      {u"\r\n\r\n", {u"", u""}},
      {u"a\n\rb", {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << ToUtf8(c.text);
}

TEST(TextLines, DecodesByByteOrderMark) {
  // The literal is split because "C" and "a" are hex digits and would be read as part of the
  // escape before them.
  EXPECT_EQ(DecodeTextWithBom("\xEF\xBB\xBF"
                              "Caf\xC3\xA9"),
            u"Caf\u00E9");
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(DecodeTextWithBom(std::string("\xFF\xFE"
                                          "C\0\xE9\0",
                                          6)),
            u"C\u00E9");
  EXPECT_EQ(DecodeTextWithBom(std::string("\xFE\xFF\0C\0\xE9", 6)), u"C\u00E9");
  // Without a mark the bytes are read as Windows-1252.
  EXPECT_EQ(DecodeTextWithBom("Caf\xE9"), u"Caf\u00E9");
}

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
  const String text = u"a\u00E9\u4E2D\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // A sequence cut short gives one replacement character, as do the two and three malformed bytes
  // below.
  EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD");      // overlong "/"
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD");  // encoded surrogate
  EXPECT_EQ(ToUtf8(String(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zi
