// ProjectFileTests.cpp — the .QVProj format: layout, round trip, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/core/EncodedStream.h"
#include "builder/core/ProjectFile.h"
#include "common/core/AnsiCodePage.h"
#include "common/core/FileError.h"
#include "common/core/LineReader.h"
#include "common/core/TextLines.h"
#include "tests/support/CountingStream.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

// Reads a project file and undoes its encoding, which adds 0x2A to each byte modulo 256. Adding
// 256 - 0x2A = 0xD6 brings the byte back: Q, 0x51, is stored as 0x7B, and 0x7B + 0xD6 = 0x151,
// which is 0x51 again in one byte.
std::string PlainText(const test::TempFolder& folder, const char* name) {
  return test::Encoded(test::TempFolder::ReadBytes(folder.File(name)), static_cast<unsigned char>(256 - 0x2A));
}

// Compares the lines the two projects would be saved as, so a value that has no line would differ
// unnoticed.
void ExpectSameValues(const InstallerProject& a, const InstallerProject& b) {
  EXPECT_EQ(ProjectFileLines(a), ProjectFileLines(b));
}

TEST(ProjectFile, NewProjectIsTheSignatureThenTheResetValues) {
  test::TempFolder folder;
  InstallerProject p;
  ResetProject(p);
  WriteProjectFile(p, folder.File("new.QVProj"));

  std::string expected = "QVX210713\r\n";
  for (int line = 2; line <= 321; ++line) expected += (line == 12 ? "Uninstall.Exe\r\n" : "\r\n");
  EXPECT_EQ(PlainText(folder, "new.QVProj"), expected);
  EXPECT_EQ(test::TempFolder::ReadBytes(folder.File("new.QVProj")), test::Encoded(expected, 0x2A));
}

TEST(ProjectFile, RoundTripKeepsEverySlotWhereItWas) {
  test::TempFolder folder;
  InstallerProject p = test::FilledProject();
  p.Options.MainProgram = u"Bin\\Paint.exe";
  WriteProjectFile(p, folder.File("p.QVProj"));

  const StringList lines = SplitLines(FromAnsi(PlainText(folder, "p.QVProj")));
  // One signature, 320 fixed lines and one tagged line, which is there because MainProgram is set.
  ASSERT_EQ(lines.size(), 322u);
  EXPECT_EQ(lines[89], u"Zolta");           // line 90: group 7's GroupName
  EXPECT_EQ(lines[90], u"Paint");           // line 91: its Title
  EXPECT_EQ(lines[91], u"Bin\\Paint.exe");  // line 92: its Path
  EXPECT_EQ(lines[321], u"MainProgram=Bin\\Paint.exe");

  const std::optional<InstallerProject> back = ReadProjectFile(folder.File("p.QVProj"));
  ASSERT_TRUE(back);
  ExpectSameValues(*back, p);
  EXPECT_EQ(back->Items.ProgramGroups[7].GroupName, u"Zolta");
  EXPECT_EQ(back->Items.Associations[32].IconFile, u"app.ico");
  EXPECT_EQ(back->Options.MainProgram, u"Bin\\Paint.exe");
  // One group is filled, yet it came back at index 7: empty slots keep their lines and are not
  // closed up, or the lines of later items would shift.
  EXPECT_EQ(ProgramGroupCount(*back), 1);
  EXPECT_FALSE(back->Modified);
}

TEST(ProjectFile, ReservedLineIsWrittenEmptyAndIgnoredOnReading) {
  const InstallerProject p = test::FilledProject();
  EXPECT_EQ(ProjectFileLines(p)[3], u"");
  StringList lines = ProjectFileLines(p);
  lines[3] = u"something";
  const std::optional<InstallerProject> back = ProjectFromLines(lines);
  ASSERT_TRUE(back);
  ExpectSameValues(*back, p);
}

TEST(ProjectFile, ReadsFilesWithByteOrderMarks) {
  test::TempFolder folder;
  InstallerProject p = test::FilledProject();
  p.Application.ApplicationName = u"\u4E2D\u6587 Paint";  // outside Windows-1252
  std::string utf8 = "\xEF\xBB\xBF";
  std::string utf16 = "\xFF\xFE";
  for (const String& line : ProjectFileLines(p)) {
    utf8 += ToUtf8(line) + "\r\n";
    // Low byte first, to match the mark FF FE. The marks are encoded together with the text, so a
    // reader can recognise them only after decoding.
    for (char16_t c : line + u"\r\n") utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  }
  for (const std::string& text : {utf8, utf16}) {
    test::TempFolder::WriteBytes(folder.File("bom.QVProj"), test::Encoded(text, 0x2A));
    const std::optional<InstallerProject> back = ReadProjectFile(folder.File("bom.QVProj"));
    ASSERT_TRUE(back);
    ExpectSameValues(*back, p);
  }
}

TEST(ProjectFile, DamagedFilesAreAFormatError) {
  const std::string good = JoinAnsiLines(ProjectFileLines(test::FilledProject()));
  std::string garbage;
  // 7919 is odd, so i * 7919 runs through all 256 byte values before it repeats; the garbage is
  // the same on each run.
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
  struct Case {
    const char* name;
    std::string plain;
  };
  const Case cases[] = {
      {"empty", ""},
      {"signature only", "QVX210713\r\n"},
      {"truncated in the middle", good.substr(0, good.size() / 2)},
      {"one line short", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
      {"binary garbage", garbage},
      {"100 kB first line", std::string(100'000, 'Q') + good},
      {"lower-case signature", "qvx210713" + good.substr(9)},
      {"signature with a blank", "QVX210713 " + good.substr(9)},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    test::TempFolder::WriteBytes(folder.File("bad.QVProj"), test::Encoded(c.plain, 0x2A));
    // These return no project instead of throwing. That includes the first line of over 100 kB:
    // too long a signature line means a wrong format, while a later line of that length throws
    // LineTooLong.
    EXPECT_FALSE(ReadProjectFile(folder.File("bad.QVProj")).has_value()) << c.name;
  }
}

TEST(ProjectFile, ALongValueAndExtraLinesStillRead) {
  InstallerProject p = test::FilledProject();
  // Longer than a line read from a file may be, but ProjectFromLines takes lines already split and
  // sets no such limit. The extra line has no tag and is passed over.
  p.PublishDetails[CommentsRow] = String(100'000, u'c');
  StringList lines = ProjectFileLines(p);
  lines.push_back(u"extra");
  const std::optional<InstallerProject> back = ProjectFromLines(lines);
  ASSERT_TRUE(back);
  ExpectSameValues(*back, p);
}

TEST(ProjectFile, FileErrorsReachTheCallerAndAFailedSaveKeepsTheOldFile) {
  test::TempFolder folder;
  EXPECT_THROW(ReadProjectFile(folder.File("absent.QVProj")), FileError);
  EXPECT_THROW(WriteProjectFile(test::FilledProject(), folder.File("no/such/folder/p.QVProj")), FileError);

  const String file = folder.File("keep.QVProj");
  WriteProjectFile(test::FilledProject(), file);
  const std::string before = test::TempFolder::ReadBytes(file);
  // The save writes to this name first, and a folder standing there makes it fail before the old
  // file is touched.
  std::filesystem::create_directory(std::filesystem::path(file + u".saving"));  // the save cannot write
  InstallerProject changed;
  ResetProject(changed);
  EXPECT_THROW(WriteProjectFile(changed, file), FileError);
  EXPECT_EQ(test::TempFolder::ReadBytes(file), before);
}

using CountingStream = test::CountingStream<TEncodedStream>;

// A 600 MB project file of which only `start` is written: the rest is a hole that reads as
// zero bytes, 0xD6 once decoded, and holds no line end.
String HugeFile(const test::TempFolder& folder, const std::string& start) {
  const String file = folder.File("huge.QVProj");
  test::TempFolder::WriteBytes(file, test::Encoded(start, 0x2A));
  std::filesystem::resize_file(std::filesystem::path(file), 600'000'000);
  return file;
}

TEST(ProjectFile, AHugeFileIsRefusedAfterReadingABoundedPrefix) {
  const std::string good = JoinAnsiLines(ProjectFileLines(test::FilledProject()));
  // 65536 + 65536 = 131072 bytes, against the 600,000,000 of the file.
  constexpr std::uint64_t kBound = kLongestProjectLine + 64 * 1024;  // one line and the reader's chunks
  test::TempFolder folder;

  const String noSignature = HugeFile(folder, "");
  CountingStream first(noSignature, OpenMode::Read);
  // The hole has no line end, so the reader must give up on the first line by its length and
  // report a wrong format, not an error.
  EXPECT_FALSE(ReadProjectFrom(first).has_value());
  EXPECT_LE(first.taken, kBound);

  const String endless = HugeFile(folder, "QVX210713\r\n");
  CountingStream second(endless, OpenMode::Read);
  try {
    ReadProjectFrom(second);
    ADD_FAILURE() << "an endless second line was read";
  } catch (const LineTooLong& error) {
    EXPECT_EQ(error.Message(), u"Cannot read file " + Quoted(endless) +
                                   u": line 2 is longer than 65536 bytes, longer than any value can be.");
  }
  EXPECT_LE(second.taken, kBound);
  EXPECT_THROW(ReadProjectFile(endless), FileError);  // the path the Open command and /compile report

  const String trailing = HugeFile(folder, good);  // a whole project, then 600 MB nobody asked for
  CountingStream third(trailing, OpenMode::Read);
  const std::optional<InstallerProject> back = ReadProjectFrom(third);
  ASSERT_TRUE(back);
  ExpectSameValues(*back, test::FilledProject());
  // The tail is one line far over the limit, yet it raises no error, because the project is
  // already complete when it is reached.
  EXPECT_LE(third.taken, good.size() + kBound);
}

TEST(ProjectFile, AValueOfTheLongestLengthReadsAndOneByteMoreIsRefused) {
  test::TempFolder folder;
  // The limit itself still reads. Each c is one byte in the file, so the length in characters is
  // also the length in bytes.
  for (const std::size_t length : {kLongestProjectLine, kLongestProjectLine + 1}) {
    InstallerProject p = test::FilledProject();
    p.PublishDetails[CommentsRow] = String(length, u'c');
    // Writing sets no limit: the longer value is saved without complaint and refused when it is
    // read.
    WriteProjectFile(p, folder.File("long.QVProj"));
    if (length == kLongestProjectLine) {
      const std::optional<InstallerProject> back = ReadProjectFile(folder.File("long.QVProj"));
      ASSERT_TRUE(back);
      ExpectSameValues(*back, p);
    } else {
      EXPECT_THROW(ReadProjectFile(folder.File("long.QVProj")), LineTooLong);
    }
  }
}

}  // namespace
}  // namespace zi
