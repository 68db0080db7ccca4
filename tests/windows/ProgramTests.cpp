// ProgramTests.cpp — the shipped binaries: their windows open and close, their manifests, the library's export.
#include <gtest/gtest.h>

#include <string>

#include "common/core/DpiLayout.h"
#include "common/win/Dpi.h"
#include "install/core/start/Bootstrap.h"
#include "tests/support/BuilderInstallation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

struct ProgramCase {
  const char16_t* file;
  const char16_t* caption;
  int clientWidth, clientHeight;  // at 96 DPI
  const char* executionLevel;
};

// Both programs list Vista, 7, 8, 8.1, and 10 with 11.
constexpr const char* kSupportedSystems[] = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

const ProgramCase kPrograms[] = {
    {u"Builder.exe", u"Zoltas Installer Builder - Build(1032)", 802, 560, R"(level="asInvoker" uiAccess="false")"},
    {u"1032\\Software\\Installer.EXE", u" Installation", 634, 452, R"(level="asInvoker" uiAccess="false")"},
};

class Process {
 public:
  explicit Process(const String& file) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    String commandLine = u"\"" + file + u"\"";
    started_ = test::CreateProcessPatiently(file, commandLine, false, startup, info_);
  }
  ~Process() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return info_.dwProcessId; }
  // The exit code, or STILL_ACTIVE when it did not end in time.
  DWORD WaitForExit(DWORD milliseconds) const {
    WaitForSingleObject(info_.hProcess, milliseconds);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST(Builder, OpensItsFixedWindowAndClosesCleanly) {
  const ProgramCase& c = kPrograms[0];
  Process program(test::DistFile(c.file));
  ASSERT_TRUE(program.Started()) << "error " << GetLastError();
  const HWND window = test::WaitForWindow([&]() -> HWND {
    const auto windows = test::TopLevelWindows(program.Id());
    return windows.empty() ? nullptr : windows.front();
  });
  ASSERT_NE(window, nullptr);

  EXPECT_EQ(test::WindowText(window), c.caption);
  RECT client{};
  GetClientRect(window, &client);
  const int dpi = DpiOf(window);
  EXPECT_EQ(client.right, Scaled(c.clientWidth, dpi));
  EXPECT_EQ(client.bottom, Scaled(c.clientHeight, dpi));
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  // Closing an unchanged project asks only whether to leave.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(test::AnswerBox(L"Zolta Installer Builder", u"leave", IDYES),
            u"Do you wish leave Zoltas Installer Builder?");
  EXPECT_EQ(program.WaitForExit(20'000), 0u);
}

// The builder needs no administrator to edit and compile into a folder the user may write; the installer does.
TEST_P(ProgramTest, ManifestNamesItsRightsCommonControls6AndPerMonitorDpiAwareness) {
  const ProgramCase& c = GetParam();
  const HMODULE image =
      LoadLibraryExW(W(test::DistFile(c.file)), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  const HRSRC resource = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(image, resource)));
  const std::string manifest(bytes, SizeofResource(image, resource));
  FreeLibrary(image);

  EXPECT_NE(manifest.find(c.executionLevel), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string::npos);
  for (const char* id : kSupportedSystems) EXPECT_NE(manifest.find(id), std::string::npos) << id;
  size_t count = 0;
  for (size_t at = manifest.find("<supportedOS"); at != std::string::npos; at = manifest.find("<supportedOS", at + 1))
    ++count;
  EXPECT_EQ(count, std::size(kSupportedSystems));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(kPrograms));

// A message box of the relocated installer: its text, then the button pressed.
String AnswerInstallerBox(int button, DWORD& processId) {
  const HWND box = test::WaitForWindow([] { return FindWindowW(L"#32770", L"Zolta Installer"); });
  if (!box) return u"(no message box)";
  GetWindowThreadProcessId(box, &processId);
  String text;
  // A box just created may not have its text yet.
  test::WaitForWindow([&]() -> HWND {
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
          const String t = test::WindowText(child);
          if (t.size() > reinterpret_cast<String*>(found)->size()) *reinterpret_cast<String*>(found) = t;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text.size() > 10 ? box : nullptr;  // longer than any button's caption
  });
  PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
  test::WaitForWindow([box] { return IsWindow(box) ? nullptr : box; });
  return text;
}

// The runtime as built holds no bundle and no digest record: no compile wrote it, so it refuses as an
// incomplete installer before it relocates, and what an installer ended by force left behind stays for
// the next one that runs.
TEST(Installer, TheBareRuntimeRefusesAsIncompleteBeforeItWritesAnything) {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  const String windows = FromW(folder) + u"\\";
  ASSERT_EQ(test::FoldersStartingWith(windows, kWorkFolderPrefix), StringList{});
  const String left = windows + kWorkFolderPrefix + u"1";
  ASSERT_TRUE(CreateDirectoryW(W(left), nullptr));
  test::WriteBytes(left + u"\\UnRar.dll", "left behind");

  Process program(test::DistFile(u"1032\\Software\\Installer.EXE"));
  ASSERT_TRUE(program.Started());
  DWORD process = 0;
  EXPECT_EQ(AnswerInstallerBox(IDOK, process), DamagedInstallerMessage());
  EXPECT_EQ(process, program.Id()) << "the box is the first process's: nothing was copied";
  EXPECT_EQ(program.WaitForExit(30'000), 1603u);
  EXPECT_EQ(test::FoldersStartingWith(windows, kWorkFolderPrefix), StringList{left});
  EXPECT_TRUE(test::Exists(left + u"\\UnRar.dll"));
  DeleteFileW(W(left + u"\\UnRar.dll"));
  RemoveDirectoryW(W(left));
}

TEST(UnRarLibrary, LoadsByFullPathAndAnswersItsInterfaceVersion) {
  const HMODULE library = LoadLibraryW(W(test::DistFile(u"1032\\Libs\\UnRar.dll")));
  ASSERT_NE(library, nullptr) << "error " << GetLastError();
  using GetDllVersion = int(WINAPI*)();
  const auto version =
      reinterpret_cast<GetDllVersion>(reinterpret_cast<void*>(GetProcAddress(library, "RARGetDllVersion")));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), 9);
  FreeLibrary(library);
}

}  // namespace
}  // namespace zi
