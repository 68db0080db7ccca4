// RarCommentTests.cpp — archive comments from RAROpenArchiveEx: the maker's figures for real
// archives, the archive-header form of RAR 1.5 to 2.x (stored and packed), and buffer sizes.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/AnsiCodePage.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarWriter.h"
#include "tests/support/Sha256.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

namespace fs = std::filesystem;

struct Opened {
  unsigned int openResult = 0;
  unsigned int flags = 0;
  unsigned int state = 0;
  unsigned int size = 0;
  std::string text;   // the narrow buffer up to its terminating zero
  std::wstring wide;  // the wide buffer up to its terminating zero
};

// Opens archive with a comment buffer of bufferSize characters, narrow or wide.
Opened Open(const std::string& archive, unsigned int bufferSize, bool wide) {
  std::wstring name = ToWide(FromUtf8(archive));
  std::vector<char> narrowBuffer(bufferSize + 1, 'x');
  std::vector<wchar_t> wideBuffer(bufferSize + 1, L'x');
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_LIST;
  open.CmtBuf = wide ? nullptr : narrowBuffer.data();
  open.CmtBufW = wide ? wideBuffer.data() : nullptr;
  open.CmtBufSize = bufferSize;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  Opened o{open.OpenResult, open.Flags, open.CmtState, open.CmtSize, {}, {}};
  if (handle) RARCloseArchive(handle);
  // Nothing is written past the buffer.
  EXPECT_TRUE(wide ? wideBuffer[bufferSize] == L'x' : narrowBuffer[bufferSize] == 'x');
  if (bufferSize > 0 && (o.state == 1 || o.state == ERAR_SMALL_BUF)) {
    o.text = wide ? std::string() : std::string(narrowBuffer.data());
    o.wide = wide ? std::wstring(wideBuffer.data()) : std::wstring();
  }
  return o;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// COMMENTS.tsv: what the maker's library returns with a 64 KiB buffer.
TEST(RarComments, MatchWhatTheMakersLibraryReturns) {
  const std::string folder = RAR_COMMENTS_TESTDATA_DIR;
  const std::vector<test::ExpectedComment> rows = test::ReadCommentTable(folder);
  ASSERT_EQ(rows.size(), 3u);
  for (const test::ExpectedComment& row : rows) {
    SCOPED_TRACE(row.archive);
    std::string path = folder + "/" + row.archive;
    if (!fs::exists(path)) path = std::string(RAR_TESTDATA_DIR) + "/" + row.archive;
    for (const bool wide : {false, true}) {
      const Opened o = Open(path, 64 * 1024, wide);
      EXPECT_EQ(o.openResult, 0u);
      EXPECT_TRUE(o.flags & 0x02);
      EXPECT_EQ(o.state, row.state) << wide;
      EXPECT_EQ(o.size, row.size) << wide;
      const std::string text = wide ? ToUtf8(FromWide(o.wide)) : ToUtf8(FromAnsi(o.text));
      if (!row.firstLine.empty()) {
        EXPECT_EQ(FirstLine(text), row.firstLine) << wide;
      }
    }
  }
}

// The second line holds characters beyond ASCII, in the ANSI code page and in full width.
TEST(RarComments, Rar5CommentTextIsConvertedFromUtf8) {
  const std::string path = std::string(RAR_COMMENTS_TESTDATA_DIR) + "/comment_rar5.rar";
  const std::string expected = "Held together by this comment.\r\nSecond line: \u00fcn\u00efc\u00f6d\u00e9.\r\n";
  EXPECT_EQ(FromAnsi(Open(path, 1000, false).text), FromUtf8(expected));
  EXPECT_EQ(FromWide(Open(path, 1000, true).wide), FromUtf8(expected));
}

TEST(RarComments, ABufferTooSmallGetsThePartThatFits) {
  const std::string path = std::string(RAR_COMMENTS_TESTDATA_DIR) + "/comment_rar5.rar";
  struct Case {
    unsigned int buffer;
    unsigned int state;
    unsigned int size;
    std::size_t kept;
  };
  const Case cases[] = {{0, ERAR_SMALL_BUF, 0, 0},
                        {1, ERAR_SMALL_BUF, 1, 0},
                        {55, ERAR_SMALL_BUF, 55, 54},
                        {56, 1, 56, 55},
                        {57, 1, 56, 55}};
  for (const Case& c : cases) {
    for (const bool wide : {false, true}) {
      const Opened o = Open(path, c.buffer, wide);
      EXPECT_EQ(o.state, c.state) << c.buffer << wide;
      EXPECT_EQ(o.size, c.size) << c.buffer << wide;
      EXPECT_EQ(wide ? o.wide.size() : o.text.size(), c.kept) << c.buffer << wide;
    }
  }
}

TEST(RarComments, NoBufferOrNoCommentLeavesStateZero) {
  std::wstring name = ToWide(FromUtf8(std::string(RAR_COMMENTS_TESTDATA_DIR) + "/comment_rar5.rar"));
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.CmtBufSize = 100;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  ASSERT_NE(handle, nullptr);
  RARCloseArchive(handle);
  EXPECT_EQ(open.CmtState, 0u);
  EXPECT_EQ(open.CmtSize, 0u);
  EXPECT_EQ(open.Flags & 0x02, 0x02u);

  const Opened none = Open(std::string(RAR_OLD_TESTDATA_DIR) + "/Rar2.rar", 100, false);
  EXPECT_EQ(none.openResult, 0u);
  EXPECT_EQ(none.state, 0u);
  EXPECT_EQ(none.size, 0u);
  EXPECT_EQ(none.flags & 0x02, 0u);
}

// ---- the comment inside the archive header of RAR 1.5 to 2.x ----

struct OldComment {
  std::string packed;
  std::uint16_t unpSize = 0;
  std::uint8_t unpVer = 15;
  std::uint8_t method = 0x30;
  std::uint32_t crc = 0;      // of the text; the block keeps its low half
  bool fixedPartCrc = false;  // the archive header's CRC over its first 13 bytes only
};

// Archive header with the comment flag and the comment block after its fixed
// fields, then one stored file.
std::string OldArchiveWithComment(const OldComment& c) {
  const std::string commentTail = std::string(1, '\x75') + test::LittleEndian(0, 2) +
                                  test::LittleEndian(13 + c.packed.size(), 2) + test::LittleEndian(c.unpSize, 2) +
                                  std::string(1, static_cast<char>(c.unpVer)) +
                                  std::string(1, static_cast<char>(c.method)) + test::LittleEndian(c.crc & 0xFFFF, 2);
  const std::string comment = test::LittleEndian(test::Crc32Of(commentTail) & 0xFFFF, 2) + commentTail + c.packed;
  std::string main = test::Rar4Block(0x73, 0x0002, std::string(6, '\0') + comment);
  if (c.fixedPartCrc) {
    const std::string fixed = main.substr(2, 11);
    const std::string crc = test::LittleEndian(test::Crc32Of(fixed) & 0xFFFF, 2);
    main.replace(0, 2, crc);
  }
  return std::string(test::kRar4Signature, 7) + main + test::Rar4FileBlock({"after.txt", "after"}) +
         test::Rar4Block(0x7B, 0, {});
}

// The packed bytes and header fields of a real entry of the RAR 1.5 or 2.0 archive, as a comment.
OldComment RealPackedComment(const char* archive, std::size_t headerOffset) {
  const std::string real = ReadFile(std::string(RAR_OLD_TESTDATA_DIR) + "/" + archive);
  const auto le = [&](std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size; i-- > 0;) v = v << 8 | static_cast<unsigned char>(real[at + static_cast<std::size_t>(i)]);
    return v;
  };
  OldComment c;
  c.packed = real.substr(headerOffset + le(headerOffset + 5, 2), le(headerOffset + 7, 4));
  c.unpSize = static_cast<std::uint16_t>(le(headerOffset + 11, 4));
  c.crc = le(headerOffset + 16, 4);
  c.unpVer = static_cast<std::uint8_t>(real[headerOffset + 24]);
  c.method = static_cast<std::uint8_t>(real[headerOffset + 25]);
  return c;
}

class OldFormComments : public ::testing::Test {
 protected:
  Opened OpenWith(const OldComment& c, unsigned int buffer = 64 * 1024) {
    const String path = temp.File("old.rar");
    test::TempFolder::WriteBytes(path, OldArchiveWithComment(c));
    return Open(ToUtf8(path), buffer, false);
  }
  test::TempFolder temp;
};

TEST_F(OldFormComments, StoredTextIsReturned) {
  for (const bool fixedPartCrc : {false, true}) {
    OldComment c;
    c.packed = "an old comment\r\n";
    c.unpSize = static_cast<std::uint16_t>(c.packed.size());
    c.crc = test::Crc32Of(c.packed);
    c.fixedPartCrc = fixedPartCrc;
    const Opened o = OpenWith(c);
    EXPECT_EQ(o.openResult, 0u) << fixedPartCrc;
    EXPECT_EQ(o.state, 1u);
    EXPECT_EQ(o.size, c.packed.size() + 1);
    EXPECT_EQ(o.text, c.packed);
  }
}

// The corpus has no packed old-form comment, so the packed text file of each
// real archive stands in for one: its 15,498 bytes unpack with the 1.5 and the 2.0 method.
TEST_F(OldFormComments, PackedTextUnpacksWithTheVersionsMethod) {
  const std::string textSha = "4d581d93d369f6e1c9b295ff38d82dabd577f927dfaf0c35818c015c85e322d9";
  for (const OldComment& c : {RealPackedComment("Rar15.rar", 57610), RealPackedComment("Rar2.rar", 57479)}) {
    const Opened o = OpenWith(c);
    EXPECT_EQ(o.state, 1u) << int{c.unpVer};
    EXPECT_EQ(o.size, 15499u);
    EXPECT_EQ(test::Sha256Hex(o.text), textSha);
    const Opened cut = OpenWith(c, 100);
    EXPECT_EQ(cut.state, static_cast<unsigned int>(ERAR_SMALL_BUF));
    EXPECT_EQ(cut.text, o.text.substr(0, 99));
  }
}

TEST_F(OldFormComments, AChecksumMismatchIsReportedAndTheArchiveStillOpens) {
  OldComment c = RealPackedComment("Rar15.rar", 57610);
  c.crc ^= 1;
  const Opened o = OpenWith(c);
  EXPECT_EQ(o.openResult, 0u);
  EXPECT_EQ(o.state, static_cast<unsigned int>(ERAR_BAD_DATA));
  EXPECT_EQ(o.size, 0u);
}

}  // namespace
}  // namespace zi
