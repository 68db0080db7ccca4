// EncodedStreamTests.cpp — the byte-shifting file stream of project files.
#include <gtest/gtest.h>

#include <numeric>

#include "builder/core/EncodedStream.h"
#include "common/core/FileError.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

TEST(EncodedStream, AllByteValuesRoundTripAndAreStoredShiftedByTheKey) {
  test::TempFolder folder;
  const String file = folder.File("bytes.bin");
  std::string plain(256, '\0');
  std::iota(plain.begin(), plain.end(), '\0');
  const std::string original = plain;
  {
    TEncodedStream out(file, OpenMode::Create);
    EXPECT_EQ(out.Key(), 0x2A);
    // The data goes out in two uneven pieces and comes back in two others, so the shift must
    // depend on neither the position nor the size of a call.
    EXPECT_EQ(out.Write(plain.data(), 100), 100);
    EXPECT_EQ(out.Write(plain.data() + 100, 156), 156);
  }
  EXPECT_EQ(plain, original) << "the caller's buffer is never transformed";
  const std::string stored = test::TempFolder::ReadBytes(file);
  EXPECT_EQ(stored, test::Encoded(original, 0x2A));
  EXPECT_EQ(static_cast<unsigned char>(stored[255]), 0x29) << "255 + key wraps to key - 1";

  TEncodedStream in(file, OpenMode::Read);
  std::string back(256, 'x');
  EXPECT_EQ(in.Read(back.data(), 7), 7);
  // 1000 bytes are asked for but 7 of the 256 are already read, so the count comes back as the
  // remaining 249 and not as an error.
  EXPECT_EQ(in.Read(back.data() + 7, 1000), 249);
  EXPECT_EQ(back, original);
}

TEST(EncodedStream, ReadAtTheEndAndEmptyWriteTransferNothing) {
  test::TempFolder folder;
  const String file = folder.File("empty.bin");
  {
    TEncodedStream out(file, OpenMode::Create);
    EXPECT_EQ(out.Write("abc", 0), 0);
  }
  EXPECT_EQ(test::TempFolder::ReadBytes(file), "");
  TEncodedStream in(file, OpenMode::Read);
  // At the end of the file the buffer must stay as it is, which the word in it makes visible.
  char buffer[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(in.Read(buffer, 4), 0);
  EXPECT_EQ(std::string(buffer, 4), "keep");
}

TEST(EncodedStream, OnlyTheKeysLowByteCounts) {
  test::TempFolder folder;
  const String file = folder.File("key.bin");
  {
    TEncodedStream out(file, OpenMode::Create);
    // 0x0103 is wider than a byte: only 0x03 is added, and 0x01 is stored as 0x04.
    out.SetKey(0x0103);
    out.Write("\x01", 1);
  }
  EXPECT_EQ(test::TempFolder::ReadBytes(file), "\x04");
}

TEST(EncodedStream, MissingFileRaisesFileError) {
  test::TempFolder folder;
  EXPECT_THROW(TEncodedStream(folder.File("absent.bin"), OpenMode::Read), FileError);
  // Create makes a file but not the folders above it.
  EXPECT_THROW(TEncodedStream(folder.File("no/such/folder/x.bin"), OpenMode::Create), FileError);
}

}  // namespace
}  // namespace zi
