// FolderHelpersTests.cpp — ForceFolder, CollapseBackslashes, BrowseForFolder and the known folders on the real system.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <atomic>
#include <thread>

#include "common/core/FolderPath.h"
#include "common/core/FolderRules.h"
#include "common/win/BrowseForFolder.h"
#include "common/win/KnownFolder.h"
#include "common/win/WinFileSystem.h"
#include "common/win/WinText.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

// ForceFolder's outcome is read from the disk, level by level, so a level that was skipped shows
// up by name.
TEST(WinForceFolder, CreatesEveryMissingLevel) {
  test::WinTempFolder temp;
  WinFileSystem files;
  const String target = temp.Path() + u"one\\two\\three";
  ForceFolder(target, files);
  EXPECT_TRUE(test::IsFolder(temp.Path() + u"one"));
  EXPECT_TRUE(test::IsFolder(temp.Path() + u"one\\two"));
  EXPECT_TRUE(test::IsFolder(target));
  ForceFolder(target, files);  // existing: nothing to do
  EXPECT_TRUE(test::IsFolder(target));
}

TEST(WinForceFolder, TidiedPathWithRunsOfBackslashes) {
  test::WinTempFolder temp;
  WinFileSystem files;
  // The temporary path already ends with a backslash, so three stand before a and three before b.
  // Collapsed, the path ends in a\b.
  ForceFolder(CollapseBackslashes(temp.Path() + u"\\\\a\\\\\\b\\"), files);
  EXPECT_TRUE(test::IsFolder(temp.Path() + u"a\\b"));
}

TEST(WinForceFolder, CreatesNothingOutsideTheGivenPath) {
  test::WinTempFolder temp;
  WinFileSystem files;
  // Resolved, this path would lead to a folder beside the temporary one. The check on "inner"
  // shows that the call does not stop halfway either: not even the first level is made.
  ForceFolder(temp.Path() + u"inner\\..\\..\\escaped", files);
  EXPECT_FALSE(test::IsFolder(temp.Path() + u"inner"));

  wchar_t previous[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  // The relative path would land in the current folder, so that is moved to where the test can
  // look. The setting belongs to the whole process and is put back before the checks; Windows also
  // will not delete a folder that is some process's current one.
  SetCurrentDirectoryW(W(temp.Path()));
  ForceFolder(u"relative\\folder", files);
  ForceFolder(u"\\rooted-without-drive", files);
  SetCurrentDirectoryW(previous);
  EXPECT_FALSE(test::IsFolder(temp.Path() + u"relative"));
  EXPECT_FALSE(test::IsFolder(u"C:\\rooted-without-drive"));
}

TEST(WinFolderPath, ParentOfEachFormOfWindowsPath) {
  // A closing separator does not count as a level, a drive's root is its own parent, separators
  // stay as they were written, and a bare name has no parent.
  const std::pair<String, String> cases[] = {
      {u"C:\\A\\B", u"C:\\A"},
      {u"C:\\A\\B\\", u"C:\\A"},
      {u"C:\\A", u"C:\\"},
      {u"C:\\", u"C:\\"},
      {u"C:/A/B", u"C:/A"},
      {u"C:\\A/B", u"C:\\A"},
      {u"\\\\server\\share\\x", u"\\\\server\\share"},
      {u"name", u""},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(ToUtf8(ParentFolder(path)), ToUtf8(parent)) << ToUtf8(path);
}

TEST(WinFolderPath, MakesEveryMissingLevelWhateverTheSeparators) {
  test::WinTempFolder temp;
  EXPECT_TRUE(CreateFolderPath(temp.Path() + u"one/two\\three\\"));
  EXPECT_TRUE(test::IsFolder(temp.Path() + u"one\\two\\three"));
  EXPECT_TRUE(CreateFolderPath(temp.Path() + u"one")) << "an existing folder is fine";
  test::WriteBytes(temp.Path() + u"file", "x");
  EXPECT_FALSE(CreateFolderPath(temp.Path() + u"file\\below"));
  // This relies on the machine having no drive Q.
  EXPECT_FALSE(CreateFolderPath(u"Q:\\no such drive\\folder"));
}

TEST(WinForceFolder, LevelsBeyond512CharactersAreNotMade) {
  test::WinTempFolder temp;
  WinFileSystem files;
  // The closing backslash is dropped so that each appended level adds exactly one separator and
  // five letters.
  String path = temp.Path().substr(0, temp.Path().size() - 1);
  while (path.size() < 600) path += u"\\level";
  ForceFolder(path, files);
  const StringList levels = ForceFolderLevels(path);
  ASSERT_LT(levels.back().size(), 512u);
  const String lastMade = levels.back();
  // The next level is found by searching past the separator that follows the last one made. If the
  // path starts with 30 characters, the levels are 6 apart, so the last one made has 510
  // characters and this one 516.
  const String firstNotMade = path.substr(0, path.find(u'\\', lastMade.size() + 1));
  // Windows may refuse levels past its path limit; those it made stop within the first 512.
  EXPECT_FALSE(test::IsFolder(firstNotMade));
  // Without this check the test would also pass if nothing had been made at all.
  EXPECT_TRUE(test::IsFolder(temp.Path() + u"level"));
}

// Answers the folder dialog that thread threadId opens: selects a folder and
// presses OK, or cancels when select is null.
std::thread AnswerFolderDialog(DWORD threadId, const wchar_t* select, std::atomic<bool>& found) {
  // The dialog blocks the thread that opens it, so the answer has to come from another one. The
  // flag is captured by reference and the text as a bare pointer, so the caller must keep both
  // alive until it has joined this thread.
  return std::thread([=, &found] {
    const HWND dialog = test::WaitForWindow([threadId]() -> HWND {
      for (HWND w : test::TopLevelWindows(GetCurrentProcessId(), threadId)) {
        if (test::ClassName(w) == u"#32770") return w;
      }
      return nullptr;
    });
    found = dialog != nullptr;
    if (!dialog) return;
    if (select) {  // typed into the picker's name box, as a user may
      HWND box = nullptr;
      EnumChildWindows(
          dialog,
          [](HWND child, LPARAM into) {
            // TRUE moves on to the next child and FALSE ends the search, so the first visible edit
            // box is taken. The callback cannot capture anything, hence the result goes through
            // the parameter.
            if (test::ClassName(child) != u"Edit" || !IsWindowVisible(child)) return TRUE;
            *reinterpret_cast<HWND*>(into) = child;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      // Sending waits until the text is in the box; only then is the button's command posted,
      // which does not wait for the dialog to close.
      SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(select));
    }
    PostMessageW(dialog, WM_COMMAND, select ? IDOK : IDCANCEL, 0);
  });
}

// The installer's folders, as the CSIDL calls with their fixed buffers gave them.
TEST(WinKnownFolder, IsTheFolderTheSpecialFolderCallGives) {
  const std::pair<const KNOWNFOLDERID*, int> folders[] = {{&FOLDERID_Windows, CSIDL_WINDOWS},
                                                          {&FOLDERID_ProgramFiles, CSIDL_PROGRAM_FILES},
                                                          {&FOLDERID_PublicDesktop, CSIDL_COMMON_DESKTOPDIRECTORY},
                                                          {&FOLDERID_CommonPrograms, CSIDL_COMMON_PROGRAMS}};
  for (const auto& [known, csidl] : folders) {
    wchar_t special[MAX_PATH + 1] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, special, csidl, FALSE)) << csidl;
    EXPECT_EQ(KnownFolderPath(*known), FromW(special)) << csidl;
  }
}

// The folder dialog is a shell component and needs COM on the thread that shows it. GoogleTest
// runs both methods on the same thread as the test, so start and end match.
class WinBrowseForFolder : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(WinBrowseForFolder, CancelLeavesThePathUnchanged) {
  std::atomic<bool> found = false;
  // The helper must be running before the call below, which does not return until the dialog is
  // closed.
  std::thread answer = AnswerFolderDialog(GetCurrentThreadId(), nullptr, found);
  String path = u"C:\\no such folder\\below";
  EXPECT_FALSE(BrowseForFolder(nullptr, u"Choose a folder", path));
  answer.join();
  // This tells a real cancel from a call that returned without ever showing a dialog.
  EXPECT_TRUE(found);
  EXPECT_EQ(path, u"C:\\no such folder\\below");
}

// A typed path is taken; a drive's root ends with a backslash.
TEST_F(WinBrowseForFolder, ATypedFolderIsChosen) {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  const String windows = FromW(folder);
  // The first three characters of the Windows folder are its drive's root: "C:\Windows" gives
  // "C:\". One case thus has a closing backslash and the other has none, and both must come back
  // as typed.
  for (const String& typed : {windows, windows.substr(0, 3)}) {
    std::atomic<bool> found = false;
    std::thread answer = AnswerFolderDialog(GetCurrentThreadId(), W(typed), found);
    String path;
    EXPECT_TRUE(BrowseForFolder(nullptr, u"Choose a folder", path)) << ToUtf8(typed);
    answer.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(path, typed);
  }
}

}  // namespace
}  // namespace zi
