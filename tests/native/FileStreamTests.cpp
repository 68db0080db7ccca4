// FileStreamTests.cpp — creating a file that must be new, positions past 4 GiB, and replacing
// one file by another.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/core/FileError.h"
#include "common/core/FileStream.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

TEST(FileStream, CreateNewRefusesAnExistingFileAndLeavesIt) {
  TempFolder temp;
  const String file = temp.File("Install.EXE.resources");
  FileStream(file, OpenMode::CreateNew).Write("new", 3);
  EXPECT_EQ(TempFolder::ReadBytes(file), "new");
  EXPECT_THROW(FileStream(file, OpenMode::CreateNew), FileError);
  EXPECT_EQ(TempFolder::ReadBytes(file), "new");
}

// A sparse file: the bytes before the last one are never written.
TEST(FileStream, SeeksAndSizesPastFourGigabytes) {
  TempFolder temp;
  const String file = temp.File("large.bin");
  constexpr std::int64_t kFar = (std::int64_t{5} << 30) + 7;
  {
    FileStream out(file, OpenMode::Create);
    out.Seek(kFar);
    out.Write("z", 1);
    EXPECT_EQ(out.Position(), kFar + 1);
  }
  FileStream in(file, OpenMode::Read);
  EXPECT_EQ(in.Size(), kFar + 1);
  in.Seek(kFar - 1);
  char two[3] = {'?', '?', '?'};
  EXPECT_EQ(in.Read(two, 3), 2);
  EXPECT_EQ(std::string(two, 2), std::string("\0z", 2));
  EXPECT_EQ(in.Position(), kFar + 1);
}

TEST(FileStream, ReplaceFileTakesTheNameAndKeepsTheOldFileWhenItCannot) {
  TempFolder temp;
  const String target = temp.File("Support.zip");
  const String replaced = target + u".replaced";

  TempFolder::WriteBytes(target, "old");
  TempFolder::WriteBytes(temp.File("new"), "new");
  ReplaceFile(temp.File("new"), target);
  EXPECT_EQ(TempFolder::ReadBytes(target), "new");
  EXPECT_FALSE(fs::exists(fs::path(temp.File("new"))));
  EXPECT_FALSE(fs::exists(fs::path(replaced)));

  // A source that is not there: the target comes back as it was.
  EXPECT_THROW(ReplaceFile(temp.File("gone"), target), FileError);
  EXPECT_EQ(TempFolder::ReadBytes(target), "new");
  EXPECT_FALSE(fs::exists(fs::path(replaced)));

  // A folder of the target's name is never moved aside for a file.
  fs::create_directories(temp.Path() / "Folder" / "inside");
  TempFolder::WriteBytes(temp.File("file"), "file");
  EXPECT_THROW(ReplaceFile(temp.File("file"), temp.File("Folder")), FileError);
  EXPECT_TRUE(fs::exists(temp.Path() / "Folder" / "inside"));
}

}  // namespace
}  // namespace zi
