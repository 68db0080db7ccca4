// PackedCallerTests.cpp — a program built against the format maker's published header reads
// through dist's UnRar.dll: names, sizes, the three times, the redirect name and a comment.
//
// The structures here are the caller's own, written from the published interface as such a
// program has them (byte-packed), not the project's declaration: they show what the library
// gives a caller that never saw the project's sources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/WideText.h"
#include "tests/support/RarManifest.h"
#include "tests/support/RarWriter.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using CallerCallback = int(__stdcall*)(UINT msg, LPARAM userData, LPARAM p1, LPARAM p2);

#pragma pack(push, 1)
// The layout is that of a 64-bit build: the fields up to OpFlags take 68 bytes, so CmtBufW starts
// at 68. With natural alignment it would be moved to 72, and caller and library would read
// different bytes.
struct CallerOpenData {
  char* ArcName;
  wchar_t* ArcNameW;
  unsigned int OpenMode;
  unsigned int OpenResult;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int Flags;
  CallerCallback Callback;
  LPARAM UserData;
  unsigned int OpFlags;
  wchar_t* CmtBufW;
  wchar_t* MarkOfTheWeb;
  unsigned int Reserved[23];
};

// The four names take 6144 bytes and the eleven integers after them 44, so CmtBuf starts at 6188,
// which is not a multiple of 8. Each field from there on depends on the packing.
struct CallerHeaderData {
  char ArcName[1024];
  wchar_t ArcNameW[1024];
  char FileName[1024];
  wchar_t FileNameW[1024];
  unsigned int Flags;
  unsigned int PackSize;
  unsigned int PackSizeHigh;
  unsigned int UnpSize;
  unsigned int UnpSizeHigh;
  unsigned int HostOS;
  unsigned int FileCRC;
  unsigned int FileTime;
  unsigned int UnpVer;
  unsigned int Method;
  unsigned int FileAttr;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int DictSize;
  unsigned int HashType;
  char Hash[32];
  unsigned int RedirType;
  wchar_t* RedirName;
  unsigned int RedirNameSize;
  unsigned int DirTarget;
  unsigned int MtimeLow;
  unsigned int MtimeHigh;
  unsigned int CtimeLow;
  unsigned int CtimeHigh;
  unsigned int AtimeLow;
  unsigned int AtimeHigh;
  wchar_t* ArcNameEx;
  unsigned int ArcNameExSize;
  wchar_t* FileNameEx;
  unsigned int FileNameExSize;
  unsigned int Reserved[982];
};
#pragma pack(pop)

static_assert(offsetof(CallerOpenData, CmtBufW) == 68 && offsetof(CallerHeaderData, MtimeLow) == 6268);

struct CallerFunctions {
  HANDLE(__stdcall* open)(CallerOpenData*);
  int(__stdcall* close)(HANDLE);
  int(__stdcall* readHeader)(HANDLE, CallerHeaderData*);
  int(__stdcall* processFile)(HANDLE, int, wchar_t*, wchar_t*);
};

// The step through void* avoids a direct cast between unrelated function types, which compilers
// warn about. A name the library doesn't export gives null, which SetUp checks for all four.
template <class Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

class PackedCaller : public ::testing::Test {
 protected:
  void SetUp() override {
    const String path = test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Libs\\UnRar.dll";
    library_ = LoadLibraryW(W(path));
    ASSERT_NE(library_, nullptr) << GetLastError();
    // The initialisers fill the fields by position, so they must stay in the order of
    // CallerFunctions. The decltype takes each pointer's type from the field it is meant for.
    api_ = {Export<decltype(api_.open)>(library_, "RAROpenArchiveEx"),
            Export<decltype(api_.close)>(library_, "RARCloseArchive"),
            Export<decltype(api_.readHeader)>(library_, "RARReadHeaderEx"),
            Export<decltype(api_.processFile)>(library_, "RARProcessFileW")};
    ASSERT_TRUE(api_.open && api_.close && api_.readHeader && api_.processFile);
  }
  // GoogleTest calls this even when SetUp failed fatally, so the library may not have been loaded.
  void TearDown() override {
    if (library_) FreeLibrary(library_);
  }

  HMODULE library_ = nullptr;
  CallerFunctions api_{};
};

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 5 give 4294967301.
std::uint64_t Joined(unsigned int low, unsigned int high) { return std::uint64_t{high} << 32 | low; }

// A folder, a file with three distinct times, and a link to the file: every field a caller
// reads past CmtBuf, where a naturally aligned library would be 4 bytes off.
TEST_F(PackedCaller, ReadsNamesSizesTimesAndTheRedirectName) {
  // Three different values, so that swapped fields are noticed. Two of them end in non-zero
  // digits, which would be lost if a time were rounded to whole seconds on the way.
  constexpr std::uint64_t kModified = 126'000'000'000'000'456, kCreated = 125'000'000'000'000'000,
                          kAccessed = 127'000'000'000'000'123;
  // The flags 0xE are 2 + 4 + 8, one bit for each of the three times. They follow in the order
  // modified, created, accessed, with 8 bytes each.
  const std::string times = test::Rar5Record(3, test::Vint(0xE) + test::LittleEndian(kModified, 8) +
                                                    test::LittleEndian(kCreated, 8) + test::LittleEndian(kAccessed, 8));
  // 70000 doesn't fit in 16 bits, so a size cut short would be seen.
  test::Rar5File folder("Dir"), file("Dir/a.txt", std::string(70000, 'z'));
  folder.directory = true;
  folder.extra = file.extra = times;
  const test::Rar5File link = test::Rar5Link("Dir/link", 1, "Dir/a.txt", 0);
  test::WinTempFolder temp;
  test::WriteBytes(temp.Path() + u"packed.rar", test::Rar5Archive(test::Rar5Volume({folder, file, link})));

  // The structure takes a pointer to writable characters, so the name is held in a string of its
  // own that lives through the call.
  std::wstring name = ToWide(temp.Path() + u"packed.rar");
  CallerOpenData open{};
  open.ArcNameW = name.data();
  open.OpenMode = 0;  // list
  const HANDLE archive = api_.open(&open);
  ASSERT_NE(archive, nullptr) << open.OpenResult;

  std::vector<std::wstring> names;
  std::wstring redirect;
  for (;;) {
    CallerHeaderData header{};
    // Filled with question marks and not zeros, so the name compares equal only if the library
    // wrote it together with its terminator.
    std::vector<wchar_t> redirName(1024, L'?');
    header.RedirName = redirName.data();
    header.RedirNameSize = static_cast<unsigned int>(redirName.size());
    // Any non-zero result ends the loop, be it the end of the archive or an error. The comparison
    // of all names afterwards catches a loop that stopped too early.
    if (api_.readHeader(archive, &header) != 0) break;
    names.push_back(header.FileNameW);
    const std::wstring entry = header.FileNameW;
    if (entry == L"Dir\\a.txt") {
      EXPECT_EQ(Joined(header.UnpSize, header.UnpSizeHigh), 70000u);
      EXPECT_EQ(Joined(header.MtimeLow, header.MtimeHigh), kModified);
      EXPECT_EQ(Joined(header.CtimeLow, header.CtimeHigh), kCreated);
      EXPECT_EQ(Joined(header.AtimeLow, header.AtimeHigh), kAccessed);
      EXPECT_EQ(header.RedirType, 0u);
    }
    if (entry == L"Dir\\link") {
      EXPECT_EQ(header.RedirType, 1u);
      // Copied out here, because the buffer is gone at the end of this round.
      redirect = redirName.data();
    }
    // Operation 0 skips the entry's data and moves on to the next header, so it has to follow each
    // header that was read.
    EXPECT_EQ(api_.processFile(archive, 0, nullptr, nullptr), 0) << ToUtf8(FromWide(entry.c_str()));
  }
  api_.close(archive);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Dir", L"Dir\\a.txt", L"Dir\\link"}));
  EXPECT_EQ(redirect, L"Dir\\a.txt");
}

// The wide comment buffer sits right after OpFlags.
TEST_F(PackedCaller, GetsTheCommentInItsWideBuffer) {
  const String folder = test::HostPathToWindows(TESTDATA_DIR_HOST "/rar-comments") + u"\\";
  const std::vector<test::ExpectedComment> rows = test::ReadCommentTable(ToUtf8(folder));
  // Fatal, since front() on an empty table is undefined.
  ASSERT_FALSE(rows.empty());
  const test::ExpectedComment& row = rows.front();
  std::wstring name = ToWide(folder + FromUtf8(row.archive));
  std::vector<wchar_t> comment(64 * 1024);
  CallerOpenData open{};
  open.ArcNameW = name.data();
  open.OpenMode = 0;
  open.CmtBufW = comment.data();
  // The size is given in characters, not bytes: 65536 for this buffer.
  open.CmtBufSize = static_cast<unsigned int>(comment.size());
  const HANDLE archive = api_.open(&open);
  ASSERT_NE(archive, nullptr) << open.OpenResult;
  // The comment is in the caller's own buffer, so it can still be read after the archive is
  // closed.
  api_.close(archive);
  EXPECT_EQ(open.CmtState, row.state);
  EXPECT_EQ(open.CmtSize, row.size);
  const std::string text = ToUtf8(FromWide(comment.data()));
  // Only the first line is compared: "one\r\ntwo" gives "one". Without a line break find_first_of
  // returns npos, and the whole text is taken.
  EXPECT_EQ(text.substr(0, text.find_first_of("\r\n")), row.firstLine);
}

}  // namespace
}  // namespace zi
