// ProductVersionTests.cpp — the order of "Display Version" texts.
#include <gtest/gtest.h>

#include "install/core/start/ProductVersion.h"

namespace zi {
namespace {

TEST(ProductVersion, DottedNumbersCompareAsNumbersAndOtherTextAfterThem) {
  // Each row: a version that comes before the next.
  const char16_t* ascending[] = {u"",    u"0.9",  u"1",    u"1.0.1", u"1.2",    u"1.9",
                                 u"1.10", u"1.10a", u"1.10B", u"2.0",  u"10.0.0.1", u"123456789012345678901"};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_TRUE(CompareVersions(ascending[i], ascending[i + 1]) < 0) << i;
    EXPECT_TRUE(CompareVersions(ascending[i + 1], ascending[i]) > 0) << i;
  }
  const std::pair<const char16_t*, const char16_t*> same[] = {
      {u"1.0", u"1.0.0"}, {u"01.2", u"1.02"}, {u"1.2a", u"1.2A"}, {u"", u""}, {u"3.", u"3"}};
  for (const auto& [a, b] : same) EXPECT_TRUE(CompareVersions(a, b) == 0) << ToUtf8(a) << " " << ToUtf8(b);
}

}  // namespace
}  // namespace zi
