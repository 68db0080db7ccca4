// InstallerHarness.h — a project compiled with Builder.exe /compile and its Install.EXE started as
// a user or a deployment tool starts it, for the end-to-end tests under Wine.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

#include "builder/core/CommandLineCompile.h"
#include "builder/core/ProjectFile.h"
#include "builder/core/pe/PeExecutableResources.h"
#include "common/core/FileStream.h"
#include "common/core/RarComponent.h"
#include "common/win/ModulePaths.h"
#include "common/win/RegistryKey.h"
#include "common/win/WinFileSystem.h"
#include "install/core/run/ShortcutRules.h"
#include "install/win/ShellShortcuts.h"
#include "tests/support/BuilderInstallation.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/PendingRemovals.h"
#include "tests/support/RarManifest.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Sha256.h"
#include "tests/support/WindowDriver.h"

namespace zi::test {


inline String Corpus(const char16_t* name) { return test::HostPathToWindows(TESTDATA_DIR_HOST) + u"\\rar\\" + name; }

inline String Special(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
  return FromW(path);
}

inline void Screenshot(HWND window, const char* page) { test::ScreenshotIfAsked(window, FromUtf8(page)); }

inline constexpr char16_t kApp[] = u"Zolta Test App";

// Finds nothing wrong with any archive, so the compile bundles whatever it finds.
class NothingWrongLister : public ArchiveLister {
 public:
  ArchiveListing ListArchive(const String&) override { return {}; }
};

// The running uninstaller's own file may only go at the next restart, as Windows provides.
inline void ExpectGoneOrLeftForTheRestart(const String& path) {
  if (!test::Exists(path)) return;
  const StringList pending = test::PendingRestartRemovals();
  EXPECT_NE(std::find_if(pending.begin(), pending.end(), [&](const String& p) { return SamePath(p, path); }),
            pending.end())
      << ToUtf8(path) << " is neither removed nor left for the restart";
}

class InstallerEndToEnd : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  String builder, output, installPath;
  InstallerProject project;

  void SetUp() override {
    builder = temp.Path() + u"Builder\\";
    output = temp.Path() + u"Out";
    ASSERT_EQ(test::InstallBuilder(builder), std::nullopt) << "cannot copy it from dist";
    test::WriteBytes(temp.Path() + u"Eula.rtf", "{\\rtf1\\ansi {\\b Licence} of the Zolta test application.}");
    installPath = Special(CSIDL_PROGRAM_FILES) + u"\\" + kApp;

    ResetProject(project);
    auto& d = project.Application;
    d = {kApp, kApp, u"ZoltaTestApp.key", Corpus(u"stored_rar5.rar"), temp.Path() + u"Eula.rtf", u"", u""};
    auto& p = project.PublishDetails;
    p[KeyNameRow] = u"ZoltaTestApp";
    p[DisplayNameRow] = kApp;
    p[DisplayIconRow] = u"app.ico";
    p[PublisherRow] = u"Zolta";
    project.Items.DesktopIcons[0] = {u"Zolta Readme", u"Readme.txt"};
    project.Items.ProgramGroups[2] = {u"Zolta Test Group", u"Readme", u"Readme.txt"};
    project.Items.Associations[0] = {u".ztst", u"ZoltaTestFile", u"Readme.txt", u"app.ico"};
  }

  // A failed step may leave a wizard open, holding the single-instance mutex the next test needs.
  void TearDown() override {
    while (const HWND left = FindWindowW(L"TInstallerForm", nullptr)) {
      const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, test::ProcessOf(left));
      if (!process) break;
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
  }

  String Compile() {
    WriteProjectFile(project, temp.Path() + u"App.QVProj");
    const String exe = builder + u"Builder.exe";
    const test::ProcessOutput run =
        test::RunCaptured(exe, u"\"" + exe + u"\" /compile \"" + temp.Path() + u"App.QVProj\" \"" + output + u"\"");
    EXPECT_EQ(run.ExitCode, 0u) << run.Err;
    return Downloaded();
  }

  // The compile's own steps without its archive check: an installer whose bundle lacks the
  // archive, as a damaged download would be.
  String CompileWithoutArchiveCheck() {
    WriteProjectFile(project, temp.Path() + u"App.QVProj");
    WinFileSystem files;
    PeExecutableResources resources;
    NothingWrongLister archives;
    ConsoleCompileContext context{builder,
                                  files,
                                  resources,
                                  archives,
                                  [](const String&) {},
                                  [](const String& line) { ADD_FAILURE() << ToUtf8(line); },
                                  nullptr,
                                  u"",
                                  [](const String& path) { return path; }};
    CommandLineRequest request;
    request.ProjectFile = temp.Path() + u"App.QVProj";
    request.OutputFolder = output;
    EXPECT_EQ(RunCommandLineCompile(request, context), 0);
    return Downloaded();
  }

  String Downloaded() {
    // Started from anywhere but the Windows folder, as a user would start a download.
    CreateDirectoryW(W(temp.Path() + u"Downloads"), nullptr);
    const String setup = temp.Path() + u"Downloads\\Install.EXE";
    // The compile's process has ended, but under load Wine may still hold its output for a moment.
    bool copied = false;
    for (int attempt = 0; attempt < 50 && !copied; ++attempt) {
      copied = CopyFileW(W(output + u"\\Install.EXE"), W(setup), FALSE);
      if (!copied) Sleep(100);
    }
    EXPECT_TRUE(copied) << "the compiled installer could not be copied: error " << GetLastError();
    return setup;
  }

  // The uninstaller is the runtime with the script and the logo, without the payload.
  void ExpectTheBundledUninstaller(const String& uninstaller) {
    const std::string runtime = ReadWholeFile(test::DistFile(u"1032\\Software\\Installer.EXE"));
    const std::string bytes = ReadWholeFile(uninstaller);
    EXPECT_GT(bytes.size(), runtime.size());
    EXPECT_LT(bytes.size(), runtime.size() + 64 * 1024) << "no archive, no library, no second runtime";
    EXPECT_LT(bytes.size(), ReadWholeFile(output + u"\\Install.EXE").size());
  }

  // The program a test started as a user would: its first process, which ends with the installer's exit code.
  std::optional<test::StartedProcess> first;

  void Launch(const String& program, const String& arguments = u"") {
    first.emplace(program, arguments);
    ASSERT_TRUE(first->Started()) << ToUtf8(program) << " did not start: error " << first->Error();
  }

  static HWND WizardWindow(const String& caption) {
    return test::FindTopLevel(L"TInstallerForm", [&](const String& c) { return c == caption; });
  }

  // Compiles the project, starts its Install.EXE and waits until the wizard shows firstPage.
  void StartInstaller(const char16_t* firstPage, HWND& wizard) {
    Launch(Compile());
    wizard = WizardWindow(String(kApp) + u" Installation");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(test::WaitForText(wizard, firstPage));
  }

  // Closes a wizard on its last page; the wizard's process and the one the test started end with exit.
  void CloseWizard(HWND wizard, DWORD exit = 0) {
    const DWORD process = test::ProcessOf(wizard);
    ASSERT_TRUE(test::Click(wizard, u"Close"));
    EXPECT_EQ(test::WaitForProcessEnd(process), exit);
    EXPECT_EQ(first->Wait(), exit);
  }

  // From the welcome page through the licence, accepted, to the complete page, which is closed.
  void InstallWithTheLicence(HWND wizard) {
    ASSERT_TRUE(test::WaitForText(wizard, u"Welcome"));
    ASSERT_TRUE(test::Click(wizard, u"Install Software"));
    ASSERT_TRUE(test::WaitForText(wizard, u"Licence Agreement"));
    SendMessageW(test::ChildWithText(wizard, u"I accept the terms and conditions"), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(test::Click(wizard, u"Proceed"));
    ASSERT_TRUE(test::WaitForText(wizard, u"Install Complete"));
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));
  }

  // The project without licence or items, installed by one click and closed on its complete page.
  void InstallWithoutQuestions() {
    project.Application.EulaFileName.clear();
    project.Items = {};
    HWND wizard = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
    ASSERT_TRUE(test::Click(wizard, u"Install Software"));
    ASSERT_TRUE(test::WaitForText(wizard, u"Install Complete"));
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));
  }

  // Uninstall.EXE from the install folder, answered Yes and closed on its last page.
  void UninstallThroughWizard(const char* screenshot = nullptr, const char16_t* lastPage = u"Uninstall Complete",
                              DWORD exit = 0) {
    Launch(installPath + u"\\Uninstall.EXE");
    EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"is currently installed", IDYES).find(u"Do you wish to uninstall"),
              String::npos);
    const HWND wizard = WizardWindow(String(kApp) + u" Uninstallation");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(test::WaitForText(wizard, lastPage));
    if (screenshot) Screenshot(wizard, screenshot);
    CloseWizard(wizard, exit);
  }
};

}  // namespace zi::test
