// EntryNamesTests.cpp — the one rule for entry names: climbing levels and device names.
#include <gtest/gtest.h>

#include "common/core/EntryNames.h"

namespace zi {
namespace {

// Tests three things about archive entry names: the verdict on a single name, whether two
// spellings mean one file, and the text shown for a refused entry. The verdicts are table driven:
// each NameCase pairs a name with the expected answer, and the parameterised suite hands the rows
// to CheckEntryName one at a time. The tests share nothing but the short verdict constants, so a
// new name needs only a new row.
struct NameCase {
  const char16_t* name;
  EntryNameVerdict verdict;
};

class EntryNameRule : public ::testing::TestWithParam<NameCase> {};

// The name is printed on failure, because the generated test names carry only an index.
TEST_P(EntryNameRule, JudgesTheName) {
  EXPECT_EQ(CheckEntryName(GetParam().name), GetParam().verdict) << ToUtf8(GetParam().name);
}

constexpr EntryNameVerdict kSafe = EntryNameVerdict::Safe, kLeaves = EntryNameVerdict::LeavesFolder,
                           kDevice = EntryNameVerdict::NamesDevice;

// Each level of the path is judged by itself. A device name counts in a folder level or before the
// first dot, as in nul.tar.gz, and trailing spaces do not hide it, but one more letter or a
// leading space makes it ordinary. COM takes a single digit, 0 and the superscripts included, so
// COM10 is safe. Climbing is counted: a/../../x goes down one level and up two. Dots mixed with
// spaces and the empty name are refused too.
INSTANTIATE_TEST_SUITE_P(
    Names, EntryNameRule,
    ::testing::Values(NameCase{u"readme.txt", kSafe}, NameCase{u"bin\\app.exe", kSafe}, NameCase{u"bin/sub/", kSafe},
                      NameCase{u"a//b", kSafe}, NameCase{u".hidden", kSafe}, NameCase{u"a..b", kSafe},
                      NameCase{u"CONSOLE.txt", kSafe}, NameCase{u"COM10", kSafe}, NameCase{u"LPT", kSafe},
                      NameCase{u"xnul.txt", kSafe}, NameCase{u"nul_.txt", kSafe}, NameCase{u" nul", kSafe},
                      NameCase{u"", kLeaves}, NameCase{u"..", kLeaves}, NameCase{u"..\\x", kLeaves},
                      NameCase{u"a/../../x", kLeaves}, NameCase{u".. \\x", kLeaves}, NameCase{u"a/. ./x", kLeaves},
                      NameCase{u".../x", kLeaves}, NameCase{u"\\windows\\x", kLeaves}, NameCase{u"/etc/x", kLeaves},
                      NameCase{u"\\\\server\\share\\x", kLeaves}, NameCase{u"C:\\x", kLeaves},
                      NameCase{u"C:x", kLeaves}, NameCase{u"file.txt:stream", kLeaves}, NameCase{u"a\tb", kLeaves},
                      NameCase{u"a\nb", kLeaves}, NameCase{u"aux.txt", kDevice}, NameCase{u"nul", kDevice},
                      NameCase{u"NUL.txt", kDevice}, NameCase{u"AUX .txt", kDevice}, NameCase{u"sub/nul.dat", kDevice},
                      NameCase{u"sub\\COM1.log", kDevice}, NameCase{u"con.", kDevice}, NameCase{u"Prn  ", kDevice},
                      NameCase{u"nul.tar.gz", kDevice}, NameCase{u"com0", kDevice}, NameCase{u"LpT9.x", kDevice},
                      NameCase{u"COM\u00B9", kDevice}, NameCase{u"lpt\u00B3.txt", kDevice},
                      NameCase{u"CONIN$", kDevice}, NameCase{u"conout$.log", kDevice},
                      NameCase{u"nul/inside.txt", kDevice}));

// One file named two ways: the separators either way, doubled, and the case of the letters.
TEST(EntryNameRule, SameEntryNamesTheSameFileWhateverItsSeparatorsAndCase) {
  const std::tuple<const char16_t*, const char16_t*, bool> cases[] = {
      {u"Bin\\App.exe", u"bin/APP.EXE", true}, {u"Bin\\\\App.exe", u"Bin\\App.exe", true},
      {u"App.exe", u"App.exe", true},          {u"Bin\\App.exe", u"App.exe", false},
      {u"App.exe", u"App.exe.bak", false},     {u"Bin\\App.exe", u"Bin.App.exe", false},
  };
  for (const auto& [a, b, same] : cases) {
    EXPECT_EQ(SameEntryName(a, b), same) << ToUtf8(a) << " " << ToUtf8(b);
    // The swapped call shows that the order of the two names does not matter.
    EXPECT_EQ(SameEntryName(b, a), same) << ToUtf8(b) << " " << ToUtf8(a);
  }
}

TEST(EntryNameRule, TheMessageNamesTheEntryAndTheReason) {
  EXPECT_EQ(ToUtf8(RefusedEntryMessage(u"sub/nul.dat", kDevice)),
            "The archive entry \"sub/nul.dat\" names a Windows device, so it cannot be installed as a file.");
  // The name is quoted exactly as given, with its space and backslash.
  EXPECT_EQ(ToUtf8(RefusedEntryMessage(u".. \\x", kLeaves)),
            "The archive entry \".. \\x\" would be written outside the install folder, so it is refused.");
}

}  // namespace
}  // namespace zi
