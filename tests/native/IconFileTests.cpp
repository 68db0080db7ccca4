// IconFileTests.cpp — the first image of an icon file, and files that are not icons.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/core/IconFile.h"
#include "tests/support/CountingStream.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

// An icon directory of count entries whose first points at the image appended after it.
std::string IconWith(const std::string& image, int count = 1, std::uint32_t sizeField = 0) {
  auto le = [](std::uint32_t v, int width) {
    std::string s;
    for (int i = 0; i < width; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  };
  const auto headerSize = static_cast<std::uint32_t>(6 + 16 * count);
  std::string file = le(0, 2) + le(1, 2) + le(static_cast<std::uint32_t>(count), 2);
  for (int i = 0; i < count; ++i) {
    file += std::string("\x20\x20\x00\x00", 4) + le(1, 2) + le(32, 2) +
            le(sizeField ? sizeField : static_cast<std::uint32_t>(image.size()), 4) + le(headerSize, 4);
  }
  return file + image;
}

TEST(IconFile, FirstImageOnly) {
  EXPECT_EQ(FirstIconImage(IconWith("IMAGE-ONE")), "IMAGE-ONE");
  EXPECT_EQ(FirstIconImage(IconWith("IMAGE-ONE", 3)), "IMAGE-ONE");
}

TEST(IconFile, RefusesWhatIsNoIcon) {
  EXPECT_FALSE(FirstIconImage(""));
  EXPECT_FALSE(FirstIconImage("BM not an icon at all, just a bitmap header"));
  EXPECT_FALSE(FirstIconImage(IconWith("short", 1, 1'000'000)));  // entry points past the end
  EXPECT_FALSE(FirstIconImage(IconWith("", 1)));                  // empty image
}

// Only the directory and the first image are read, however large the file is.
TEST(IconFile, ReadsTheFirstImageAloneFromAHugeFile) {
  test::TempFolder folder;
  const String file = folder.File("huge.ico");
  struct Case {
    const char* what;
    std::string start;
    std::optional<std::string> image;
  };
  const Case cases[] = {
      {"an icon", IconWith("IMAGE-ONE", 3), "IMAGE-ONE"},
      {"no icon", "BM not an icon at all, just a bitmap header", std::nullopt},
  };
  for (const Case& c : cases) {
    test::TempFolder::WriteBytes(file, c.start);
    std::filesystem::resize_file(std::filesystem::path(file), 600'000'000);  // a hole, not written
    test::CountingStream<FileStream> stream(file, OpenMode::Read);
    EXPECT_EQ(ReadFirstIconImage(stream), c.image) << c.what;
    EXPECT_LE(stream.taken, c.start.size()) << c.what;
  }
}

}  // namespace
}  // namespace zi
