// LocationPageTests.cpp — the location page's figures and verdicts.
#include <gtest/gtest.h>

#include "install/core/wizard/LocationPage.h"

namespace zi {
namespace {

// Each row runs DescribeLocation against a fake drive of 500,000,000 bytes. The last figure is
// free minus required, so 123 - 7 gives 116. The verdict turns between 10 Mb left, which is
// refused, and 11 Mb, which is accepted.
TEST(LocationPage, FiguresAndVerdicts) {
  struct Case {
    const char* name;
    String location;
    std::int64_t freeBytes;
    std::int32_t required;
    const char16_t* figures;
    bool favourable;
    const char16_t* verdict;
  };
  const Case cases[] = {
      {"two characters", u"C:", 0, 7, u"?\tMb\r\r?\tMb\r\r?\tMb\r\r?\tMb", false, u"Unable To Find Drive Details"},
      {"drive root", u"C:\\", 123'456'789, 7, u"500\tMb\r\r123\tMb\r\r7\tMb\r\r116\tMb", true,
       u"Software Will Be Installed To C:\\"},
      {"lower case", u"c:\\apps\\", 123'456'789, 7, u"500\tMb\r\r123\tMb\r\r7\tMb\r\r116\tMb", true,
       u"Software Will Be Installed To c:\\apps\\"},
      {"exactly 10 left", u"C:\\App", 17'000'000, 7, u"500\tMb\r\r17\tMb\r\r7\tMb\r\r10\tMb", false,
       u"Cannot Install Software To This Drive - Not Enough Drive Space"},
      {"11 left", u"C:\\App", 18'000'000, 7, u"500\tMb\r\r18\tMb\r\r7\tMb\r\r11\tMb", true,
       u"Software Will Be Installed To C:\\App\\"},
      {"negative", u"C:\\App", 2'000'000, 7, u"500\tMb\r\r2\tMb\r\r7\tMb\r\r-5\tMb", false,
       u"Cannot Install Software To This Drive - Not Enough Drive Space"},
      {"doubled backslashes", u"C:\\\\Apps\\\\App", 99'000'000, 1, u"500\tMb\r\r99\tMb\r\r1\tMb\r\r98\tMb", true,
       u"Software Will Be Installed To C:\\Apps\\App\\"},
  };
  for (const Case& c : cases) {
    String asked;
    // The query stands in for the real drive and records which root it was asked about.
    const LocationView view = DescribeLocation(c.location, c.required, [&](const String& root) {
      asked = root;
      return DriveBytes{500'000'000, c.freeBytes};
    });
    EXPECT_EQ(view.Figures, c.figures) << c.name;
    EXPECT_EQ(view.Favourable, c.favourable) << c.name;
    EXPECT_EQ(view.Verdict, c.verdict) << c.name;
    if (c.location.size() >= 3) {
      EXPECT_EQ(asked, c.location.substr(0, 1) + u":\\") << c.name;
    }
  }
}

TEST(LocationPage, AScreenReaderHearsEachFigureAfterItsCaption) {
  EXPECT_EQ(SpokenFigures(u"500\tMb\r\r123\tMb\r\r7\tMb\r\r116\tMb"),
            u"Total Disk Space: 500 Mb, Total Space Free: 123 Mb, Total Space Required: 7 Mb, "
            u"Space After Installation: 116 Mb");
  EXPECT_EQ(SpokenFigures(u""), u"") << "a refused location has no figures";
}

// A drive that is not there says so, rather than claiming it is short of space.
TEST(LocationPage, AFailedDriveQueryShowsZeroAndSaysTheDriveWasNotFound) {
  // An empty DriveBytes reports zero in total and zero free, so 7 Mb required leaves -7.
  const LocationView view = DescribeLocation(u"Q:\\App", 7, [](const String&) { return DriveBytes{}; });
  EXPECT_EQ(view.Figures, u"0\tMb\r\r0\tMb\r\r7\tMb\r\r-7\tMb");
  EXPECT_FALSE(view.Favourable);
  EXPECT_EQ(view.Verdict, u"Cannot Install Software To This Drive - Drive Q:\\ Was Not Found");
  const LocationView current = DescribeLocation(u"@:\\App", 0, [](const String&) { return DriveBytes{}; });
  EXPECT_EQ(current.Verdict, u"Cannot Install Software To This Drive - Drive @:\\ Was Not Found");
  // A drive with a total size but nothing free is a real drive that is full, so it must get the
  // space message and not the "Not Found" one.
  const LocationView full = DescribeLocation(u"Q:\\App", 7, [](const String&) { return DriveBytes{500'000'000, 0}; });
  EXPECT_EQ(full.Verdict, u"Cannot Install Software To This Drive - Not Enough Drive Space");
}

TEST(LocationPage, DriveRootsAndMegabytes) {
  EXPECT_EQ(DriveRootOf(u"D:\\x"), u"D:\\");
  EXPECT_EQ(DriveRootOf(u"d:\\x"), u"d:\\");
  EXPECT_EQ(DriveRootOf(u"@:\\x"), u"");  // code 64: the current drive
  // Figures are rounded to the nearest million bytes: 123.456789 becomes 123.
  EXPECT_EQ(Megabytes(123'456'789), 123);
  EXPECT_EQ(Megabytes(2'500'000), 2);  // tie to even
  EXPECT_EQ(Megabytes(3'500'000), 4);
  // One byte below zero rounds to plain 0, not to -1.
  EXPECT_EQ(Megabytes(-1), 0);
}

}  // namespace
}  // namespace zi
