// RarStampTests.cpp — extracted files and folders get their stored times and modes back, natively.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <vector>

#include "tests/support/RarApiDriver.h"
#include "tests/support/RarStamps.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TimeZone.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

// FILETIME counts in units of 100 ns.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
// The ticks from the start of 1601, where FILETIME begins, to the start of 1970.
constexpr std::uint64_t kUnixEpochTicks = 116'444'736'000'000'000;

// lstat describes a link itself and not its target. On failure the test is marked failed and a
// zeroed struct comes back, so later comparisons still run.
struct stat StatOf(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(lstat(path.c_str(), &s), 0) << path;
  return s;
}

// A FILETIME with its nanoseconds below the tick, as the system keeps it.
timespec AsTimespec(std::uint64_t ticks, std::uint32_t nanoseconds) {
  // The subtraction is unsigned, so ticks must not lie before 1970. For 125'000'000'000'000'000 it
  // leaves 8'555'264'000'000'000 ticks, which is 855'526'400 seconds and no remainder.
  const std::uint64_t since1970 = ticks - kUnixEpochTicks;
  return {static_cast<time_t>(since1970 / kTicksPerSecond),
          static_cast<long>(since1970 % kTicksPerSecond * 100 + nanoseconds)};
}

// Both fields must match exactly; no tolerance hides a time cut down to whole seconds.
void ExpectTime(const timespec& actual, const timespec& expected, const char* which, const std::string& path) {
  EXPECT_EQ(actual.tv_sec, expected.tv_sec) << which << " of " << path;
  EXPECT_EQ(actual.tv_nsec, expected.tv_nsec) << which << " of " << path;
}

// The pointer leads into run.entries and is valid only while the run is. It is null if no entry
// has that name.
const test::ListedEntry* Header(const test::ApiRun& run, const std::string& path) {
  for (const test::ListedEntry& e : run.entries) {
    if (e.name == path) return &e;
  }
  return nullptr;
}

// Times are checked before anything reads the files, which would move their access times.
TEST(RarStamps, ExtractedEntriesGetTheirStoredTimesAndModes) {
  // MS-DOS times are local, so the zone is pinned to make the expected values hold on any machine.
  const test::TimeZone utc("UTC0");
  // Rows are grouped by archive, so that each archive is extracted once into a folder of its own.
  std::map<std::string, std::vector<test::StampRow>> byArchive;
  for (const test::StampRow& row : test::kStampRows) byArchive[row.archive].push_back(row);
  for (const auto& [archive, rows] : byArchive) {
    SCOPED_TRACE(archive);
    test::TempFolder temp;
    const test::ApiRun run = test::RunArchive(FromUtf8(std::string(RAR_TESTDATA_DIR) + "/" + archive), RAR_OM_EXTRACT,
                                              RAR_EXTRACT, temp.Path().u16string());
    for (const test::StampRow& row : rows) {
      const fs::path path = temp.Path() / fs::u8path(row.path);
      const struct stat s = StatOf(path);
      ExpectTime(s.st_mtim, AsTimespec(row.modified, row.nanoseconds), "modified", row.path);
      // A zero in the table means that the archive gives no such value. The file then has whatever
      // the system assigned, which cannot be predicted.
      if (row.accessed != 0) ExpectTime(s.st_atim, AsTimespec(row.accessed, 0), "accessed", row.path);
      if (row.unixMode != 0) {
        EXPECT_EQ(s.st_mode & 07777, row.unixMode) << row.path;
      }
      // Read-only means that no write bit is left for owner, group or others.
      EXPECT_EQ((s.st_mode & 0222) == 0, row.readOnly) << row.path;

      // The interface reports the same times, to 100 ns.
      const test::ListedEntry* header = Header(run, row.path);
      // Stops the test before the null pointer is used.
      ASSERT_NE(header, nullptr) << row.path;
      EXPECT_EQ(header->processResult, 0) << row.path;
      EXPECT_EQ(header->mtime, row.modified) << row.path;
      EXPECT_EQ(header->ctime, row.created) << row.path;
      EXPECT_EQ(header->atime, row.accessed) << row.path;
    }
  }
}

// Extra record type 3 holds times. Its flags 0x2 say that only a modification time follows, as an
// eight-byte FILETIME.
std::string FileTimeRecord(std::uint64_t ticks) { return test::Rar5Record(3, test::Vint(0x2) + test::LittleEndian(ticks, 8)); }

// Folder entries stored before the files inside them, as an archiver may order them.
TEST(RarStamps, FoldersGetTheirTimesAfterTheirContents) {
  constexpr std::uint64_t kFolderTime = 125'000'000'000'000'000, kInnerTime = 126'000'000'000'000'000;
  // Creating "Sub" changes the time of "Dir", and creating "a.txt" changes that of "Sub". Folder
  // times set as soon as the folder entries are read would therefore be lost.
  test::Rar5File outer("Dir"), inner("Dir/Sub"), file("Dir/Sub/a.txt", "contents");
  outer.directory = inner.directory = true;
  outer.extra = FileTimeRecord(kFolderTime);
  inner.extra = FileTimeRecord(kInnerTime);
  test::TempFolder temp;
  test::TempFolder::WriteBytes(temp.File("folders.rar"), test::Rar5Archive(test::Rar5Volume({outer, inner, file})));
  const fs::path out = temp.Path() / "out";
  const test::ApiRun run = test::RunArchive(temp.File("folders.rar"), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string());
  ASSERT_FALSE(run.AnyError());
  ExpectTime(StatOf(out / "Dir").st_mtim, AsTimespec(kFolderTime, 0), "modified", "Dir");
  ExpectTime(StatOf(out / "Dir" / "Sub").st_mtim, AsTimespec(kInnerTime, 0), "modified", "Dir/Sub");
}

// A read-only, hidden and system file is replaced by a later entry of its name, and by the
// next extraction of the same archive.
TEST(RarStamps, ReadOnlyFilesAreReplacedAsAnyOther) {
  test::Rar5File first("f.txt", "first"), second("f.txt", "second");
  // 0x27 is read-only, hidden, system and archive; 0x21 is read-only and archive.
  first.attributes = 0x27;
  second.attributes = 0x21;
  test::TempFolder temp;
  test::TempFolder::WriteBytes(temp.File("twice.rar"), test::Rar5Archive(test::Rar5Volume({first, second})));
  const fs::path out = temp.Path() / "out";
  // Within each pass the second entry replaces the first. The second pass also starts with a
  // read-only file already in place.
  for (int run = 0; run < 2; ++run) {
    const test::ApiRun result = test::RunArchive(temp.File("twice.rar"), RAR_OM_EXTRACT, RAR_EXTRACT, out.u16string());
    EXPECT_FALSE(result.AnyError()) << "run " << run;
    EXPECT_EQ(test::TempFolder::ReadBytes((out / "f.txt").u16string()), "second");
    // The replacement must end up read-only too, so clearing the protection for the write is not
    // enough.
    EXPECT_EQ(StatOf(out / "f.txt").st_mode & 0222, 0u);
  }
}

}  // namespace
}  // namespace zi
