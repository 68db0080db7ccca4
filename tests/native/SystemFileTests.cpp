// SystemFileTests.cpp — times, modes, replacing and kinds of items on the native file system, never through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/core/SystemFile.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// Runs the file helpers against real items in a temporary folder and reads the results back with
// lstat, so that a link is seen as itself and not as its target. Stamps are built from a fixed
// moment in 2001, far from the time of the run, so a time that was not set shows up at once. The
// tests share the rule that restoring, unlocking and creating must leave a link's target alone,
// and that a helper which changes nothing keeps the earlier system error readable.
constexpr std::uint64_t kTicks2001 = 126'227'808'000'000'000;  // 2001-01-01 00:00:00 UTC
// The same moment in Unix seconds: the ticks are 100 ns each and count from 1601, so
// 126,227,808,000,000,000 / 10,000,000 - 11,644,473,600 = 978,307,200.
constexpr time_t kUnix2001 = 978'307'200;

// A failed lstat is reported but does not stop the test; the caller then gets a zeroed structure.
struct stat StatOf(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(lstat(path.c_str(), &s), 0) << path;
  return s;
}

// Only the modified time gets a fraction: 1,234,567 ticks are 0.1234567 s, and `nanoseconds` adds
// the digits a tick is too coarse to hold. The access time stays on the whole second, so mixing up
// the two would show.
FileStamp Stamp(std::uint64_t ticks, std::uint32_t nanoseconds) {
  FileStamp stamp;
  stamp.modified = {ticks + 1234567, nanoseconds};
  stamp.accessed = {ticks, 0};
  return stamp;
}

TEST(RestoreStamp, GivesTimesToTheNanosecondAndModes) {
  TempFolder temp;
  const fs::path file = temp.Path() / "file", folder = temp.Path() / "folder";
  TempFolder::WriteBytes(file.u16string(), "x");
  fs::create_directory(folder);

  // 1,234,567 ticks of 100 ns plus 89 ns make the 123,456,789 ns expected below.
  FileStamp stamp = Stamp(kTicks2001, 89);
  stamp.mode = 0640;
  RestoreStamp(file.u16string(), stamp);
  const struct stat f = StatOf(file);
  EXPECT_EQ(f.st_mtim.tv_sec, kUnix2001);
  EXPECT_EQ(f.st_mtim.tv_nsec, 123456789);
  EXPECT_EQ(f.st_atim.tv_sec, kUnix2001);
  EXPECT_EQ(f.st_atim.tv_nsec, 0);
  EXPECT_EQ(f.st_mode & 07777, 0640u);

  // Without a mode, read-only takes the write permission; a folder keeps its owner's rights.
  stamp.mode.reset();
  stamp.attributes = kAttributeReadOnly;
  RestoreStamp(file.u16string(), stamp);
  // This builds on the 0640 set above: without its write bit it becomes 0440.
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0440u);
  RestoreStamp(folder.u16string(), stamp);
  EXPECT_NE(StatOf(folder).st_mode & S_IWUSR, 0u);
  // Even an explicit mode cannot lock the owner out of a folder: 0500 comes back as 0700.
  stamp.mode = 0500;
  RestoreStamp(folder.u16string(), stamp);
  EXPECT_EQ(StatOf(folder).st_mode & 07777, 0700u);
  EXPECT_EQ(StatOf(folder).st_mtim.tv_sec, kUnix2001);
}

TEST(RestoreStamp, NeverGoesThroughALink) {
  TempFolder temp;
  const fs::path target = temp.Path() / "target", link = temp.Path() / "link";
  TempFolder::WriteBytes(target.u16string(), "x");
  // A known mode that differs from the stamp's 0400, so a change that reached the target would be
  // visible.
  fs::permissions(target, fs::perms(0644));
  fs::create_symlink(target, link);
  const struct stat before = StatOf(target);

  FileStamp stamp = Stamp(kTicks2001, 0);
  stamp.mode = 0400;
  RestoreStamp(link.u16string(), stamp);
  EXPECT_FALSE(MakeReplaceable(link.u16string()));

  const struct stat after = StatOf(target);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(MakeReplaceable, GivesAReadOnlyFileItsOwnersWritePermissionOnly) {
  TempFolder temp;
  const fs::path file = temp.Path() / "file";
  TempFolder::WriteBytes(file.u16string(), "x");
  fs::permissions(file, fs::perms(0444));
  EXPECT_TRUE(MakeReplaceable(file.u16string()));
  // Only the owner's write bit is added: 0444 becomes 0644, not 0666.
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0644u);
  EXPECT_FALSE(MakeReplaceable(file.u16string()));  // nothing to change
  EXPECT_FALSE(MakeReplaceable(temp.File("absent")));
}

TEST(SystemError, CausesNameAFullDiskAndDeniedAccessAndOtherwiseTheSystemsText) {
  struct Case {
    int code;
    String cause;
  };
  // An exhausted quota reads as a full disk and a read-only file system as denied access. The last
  // row asks strerror for its text, so the test does not depend on the system's wording.
  const Case cases[] = {
      {ENOSPC, u"the disk is full"}, {EDQUOT, u"the disk is full"}, {EACCES, u"access is denied"},
      {EPERM, u"access is denied"},  {EROFS, u"access is denied"},  {ENOENT, FromUtf8(std::strerror(ENOENT))},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemErrorCause(static_cast<std::uint32_t>(c.code)), c.cause) << c.code;
}

TEST(SystemError, MakeReplaceableLeavesTheFailureThatLedToIt) {
  TempFolder folder;
  for (const fs::path& path : {folder.Path() / "absent", folder.Path()}) {
    // Plants the error of an earlier failed operation. Looking at an absent path would normally
    // replace it with ENOENT, and the caller would then report the wrong cause.
    SetLastSystemError(EACCES);
    EXPECT_FALSE(MakeReplaceable(path.u16string()));
    EXPECT_EQ(LastSystemError(), static_cast<std::uint32_t>(EACCES)) << path;
  }
}

TEST(KindOf, TellsLinksFromWhatTheyPointTo) {
  TempFolder temp;
  const fs::path file = temp.Path() / "file", folder = temp.Path() / "folder";
  TempFolder::WriteBytes(file.u16string(), "x");
  fs::create_directory(folder);
  fs::create_symlink(file, temp.Path() / "to-file");
  fs::create_directory_symlink(folder, temp.Path() / "to-folder");
  EXPECT_EQ(KindOf(file.u16string()), ItemKind::File);
  EXPECT_EQ(KindOf(folder.u16string()), ItemKind::Folder);
  EXPECT_EQ(KindOf(temp.File("to-file")), ItemKind::Link);
  EXPECT_EQ(KindOf(temp.File("to-folder")), ItemKind::Link);
  EXPECT_EQ(KindOf(temp.File("absent")), ItemKind::Missing);
  EXPECT_TRUE(CreateOneFolder(temp.File("made")));
  EXPECT_EQ(KindOf(temp.File("made")), ItemKind::Folder);
  // An existing folder counts as a failure, and the next line shows that a missing parent is not
  // created.
  EXPECT_FALSE(CreateOneFolder(temp.File("made")));
  EXPECT_FALSE(CreateOneFolder(temp.File("absent/made")));
}

TEST(CreateNotLink, RefusesALinkAndLeavesItsTarget) {
  TempFolder temp;
  const fs::path target = temp.Path() / "target", link = temp.Path() / "link";
  TempFolder::WriteBytes(target.u16string(), "untouched");
  fs::create_symlink(target, link);
  EXPECT_FALSE(SystemFile::Open(link.u16string(), OpenMode::CreateNotLink));
  // The refusal has to come before anything is truncated.
  EXPECT_EQ(TempFolder::ReadBytes(target.u16string()), "untouched");
  // On a plain file the same mode opens and empties it, as the last line confirms.
  std::optional<SystemFile> plain = SystemFile::Open(target.u16string(), OpenMode::CreateNotLink);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->Close());
  EXPECT_EQ(TempFolder::ReadBytes(target.u16string()), "");
}

}  // namespace
}  // namespace zi
