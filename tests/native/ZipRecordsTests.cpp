// ZipRecordsTests.cpp — the padding that aligns a stored file's data, within what a local header can hold.
#include <gtest/gtest.h>

#include "common/core/zip/ZipFormat.h"
#include "common/core/zip/ZipRecords.h"

namespace zi::zip {
namespace {

TEST(ZipRecords, PaddingAlignsWithinTheRoomOfTheExtraField) {
  constexpr std::uint64_t k64 = 64 << 10;
  constexpr std::size_t kRoom = 0xFFFF - 20;  // beside a ZIP64 field of both sizes
  struct Case {
    std::uint64_t headerEnd, alignment;
    std::size_t room, padding;
  } const cases[] = {
      {4096, 4096, kRoom, 0},            // aligned already
      {4000, 4096, kRoom, 96},           // the gap itself
      {4093, 4096, kRoom, 3 + 4096},     // too short for the field: one more block
      {100, k64, kRoom, k64 - 100},      // a long gap still fits
      {k64 - 7, k64, kRoom, 7 + 32768},  // 7 + 64 KiB does not fit: a 32 KiB boundary
      {k64 + 10, k64, 3000, 2048 - 10},  // the largest fraction that fits: 2 KiB
      {k64 + 10, k64, 5, 0},             // no padding fits: the data stays where it falls
      {12345, 0, kRoom, 0},              // no alignment asked
  };
  for (const Case& c : cases) {
    const std::size_t padding = PaddingToAlign(c.headerEnd, c.alignment, c.room);
    EXPECT_EQ(padding, c.padding) << c.headerEnd << " to " << c.alignment << " in " << c.room;
    EXPECT_TRUE(padding == 0 || padding >= ExtraId::GrowthHintSmallest);
  }
}

}  // namespace
}  // namespace zi::zip
