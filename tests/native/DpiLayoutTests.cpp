// DpiLayoutTests.cpp — scaling from 96 DPI, and the widths that text needs.
#include <gtest/gtest.h>

#include "common/core/DpiLayout.h"

namespace zi {
namespace {

TEST(DpiLayout, LengthsScaleToTheNearestPixel) {
  struct Case {
    int designed, dpi, expected;
  };
  const Case cases[] = {{11, 96, 11},         {11, 120, 14}, {11, 144, 17},    {11, 192, 22},
                        {802, 144, 1203},     {1, 144, 2},   {3, 120, 4},      {0, 192, 0},
                        {-9999, 144, -14999}, {-1, 144, -2}, {634, 168, 1110}, {452, 192, 904}};
  for (const Case& c : cases) EXPECT_EQ(Scaled(c.designed, c.dpi), c.expected) << c.designed << " at " << c.dpi;
}

// Touching boxes keep touching: edges are scaled, so rounding never opens a gap or an overlap.
TEST(DpiLayout, BoxesScaleByTheirEdges) {
  const Box left{5, 5, 75, 25}, right{80, 5, 75, 25};
  for (const int dpi : {96, 120, 144, 168, 192, 216}) {
    const Box a = Scaled(left, dpi), b = Scaled(right, dpi);
    EXPECT_EQ(a.Right(), b.X) << dpi;
    EXPECT_EQ(a.Y, b.Y) << dpi;
  }
  EXPECT_EQ(Scaled(Box{112, 240, 321, 21}, 144), (Box{168, 360, 482, 32}));
}

TEST(DpiLayout, ControlsWidenForTheirTextAndNeighboursMoveOn) {
  EXPECT_EQ(WidthForText(92, 80, {}), 92);          // room to spare: the designed width
  EXPECT_EQ(WidthForText(92, 101, {}), 101);        // "C:\Program Files\" in a wider face
  EXPECT_EQ(WidthForText(177, 170, {20, 0}), 190);  // a check box's box and gap come on top
  EXPECT_EQ(FollowingX(214, 220, 2), 222);
  EXPECT_EQ(FollowingX(214, 180, 2), 214);
  EXPECT_TRUE(TextFits(100, 14, 100, 14));
  EXPECT_FALSE(TextFits(101, 14, 100, 14));
  EXPECT_FALSE(TextFits(90, 28, 100, 14));
}

}  // namespace
}  // namespace zi
