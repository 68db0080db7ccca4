// BootstrapTests.cpp — the installer's start sequence and LeaveInstaller over fakes.
#include <gtest/gtest.h>

#include <functional>

#include "common/core/FileError.h"
#include "install/core/Bootstrap.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

class FakeStart : public StartServices {
 public:
  int major = 10;
  String exeFolder = u"C:\\Windows\\";
  String moduleName = u"Setup.exe";
  bool mutexFree = true, resourcePresent = true, unzipFails = false;
  std::optional<int> copyExit = 0;  // none: the copy cannot start
  std::function<void()> whileCopyRuns = [] {};
  StringList events;
  test::MemoryFileSystem* files = nullptr;

  int WindowsMajorVersion() override { return major; }
  InstallerFolders SpecialFolders() override {
    return {u"C:\\Windows\\", u"C:\\Program Files\\", u"C:\\Users\\Public\\Desktop\\", exeFolder};
  }
  String ModulePath() override { return exeFolder + moduleName; }
  std::optional<int> RunAndWait(const String& program, const String& arguments) override {
    events.push_back(u"run " + program + (arguments.empty() ? u"" : u" " + arguments));
    whileCopyRuns();
    return copyExit;
  }
  void Sleep(int) override { events.push_back(u"sleep"); }
  bool CreateInstallerMutex() override {
    events.push_back(u"mutex");
    return mutexFree;
  }
  void CloseInstallerMutex() override { events.push_back(u"close mutex"); }
  void UnpackBundle(const String& name, const String& folder) override {
    if (!resourcePresent) throw FileError(u"missing");
    if (unzipFails) throw FileError(u"damaged");
    events.push_back(u"unpack " + name + u" " + folder);
    files->files[folder + u"InstallScript.txt"] = "script";
    files->files[folder + u"Files.RAR"] = "Rar!";
  }
};

class ScriptedPrompts : public Prompts {
 public:
  StringList shown, asked;
  bool answer = true;
  void Show(MessageKind, const String& text) override { shown.push_back(text); }
  bool AskYesNo(const String& text) override {
    asked.push_back(text);
    return answer;
  }
  bool ChooseFolder(const String&, String&) override { return false; }
};

class BootstrapTest : public ::testing::Test {
 protected:
  test::MemoryFileSystem files;
  FakeStart start;
  ScriptedPrompts prompts;
  Installer installer;

  void SetUp() override {
    start.files = &files;
    files.folders = {u"C:", u"C:\\Windows", u"C:\\Downloads"};
    files.files = {{u"C:\\Windows\\Setup.exe", "MZ"},
                   {u"C:\\Downloads\\Setup.exe", "MZ"},
                   {u"C:\\Windows\\Eula.RTF", "stale licence"},
                   {u"C:\\Windows\\UnRar.dll", "old"}};
  }
  StartOutcome Start() { return RunStartSequence(installer, files, prompts, start); }
};

TEST_F(BootstrapTest, FromAnotherFolderItRunsACopyWithItsSwitchesAndEndsWithItsExitCode) {
  start.exeFolder = u"C:\\Downloads\\";
  installer.Switches.Ui = UiLevel::Quiet;
  installer.Switches.Folder = u"D:\\My Apps";
  start.copyExit = 1603;
  start.whileCopyRuns = [&] {
    EXPECT_EQ(files.files.at(u"C:\\Windows\\Install.EXE"), "MZ");
    for (const char16_t* name : {u"UnRar.dll", u"InstallScript.txt", u"Files.RAR", u"Installer.EXE"}) {
      files.files[String(u"C:\\Windows\\") + name] = "unpacked by the copy";
    }
  };
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(installer.RelocatedExit, 1603);
  EXPECT_EQ(start.events, (StringList{u"mutex", u"close mutex", u"sleep",
                                      u"run C:\\Windows\\Install.EXE /quiet /dir \"D:\\My Apps\"", u"mutex",
                                      u"close mutex"}));
  EXPECT_TRUE(prompts.shown.empty());
  // The copy's program and everything it unpacked are gone; nothing else in the Windows folder.
  for (const char16_t* name : {u"Install.EXE", u"UnRar.dll", u"InstallScript.txt", u"Files.RAR",
                               u"Eula.RTF", u"Installer.EXE"}) {
    EXPECT_FALSE(files.files.contains(String(u"C:\\Windows\\") + name)) << ToUtf8(name);
  }
  EXPECT_TRUE(files.files.contains(u"C:\\Windows\\Setup.exe"));
}

TEST_F(BootstrapTest, TheUninstallerTellsItsCopyToUninstall) {
  start.exeFolder = u"C:\\Downloads\\";
  start.moduleName = u"UNINSTALL.exe";
  files.files[u"C:\\Downloads\\UNINSTALL.exe"] = "MZ";
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(start.events.at(3), u"run C:\\Windows\\Install.EXE /uninstall");
}

TEST_F(BootstrapTest, ARelocationThatCannotGoOnEndsWithItsExitCodeAndTouchesNothing) {
  start.exeFolder = u"C:\\Downloads\\";
  struct Case {
    const char* what;
    std::function<void()> arrange;
    ExitCode exit;
    String message;
  };
  const Case cases[] = {
      {"another installer runs", [&] { start.mutexFree = false; }, ExitCode::AnotherInstall, kAlreadyRunning},
      {"the copy cannot be written", [&] { files.locked.insert(u"C:\\Windows\\Install.EXE"); },
       ExitCode::Fatal, RelocationFailed(u"C:\\Windows\\Install.EXE")},
      {"the copy cannot start", [&] { start.copyExit.reset(); }, ExitCode::Fatal,
       RelocatedCopyNotStarted(u"C:\\Windows\\Install.EXE")},
  };
  for (const Case& c : cases) {
    files = test::MemoryFileSystem{};
    BootstrapTest::SetUp();
    start = FakeStart{};
    start.files = &files;
    start.exeFolder = u"C:\\Downloads\\";
    prompts.shown.clear();
    installer = Installer{};
    c.arrange();
    EXPECT_EQ(Start(), StartOutcome::Ended) << c.what;
    EXPECT_EQ(installer.Flags.Exit, c.exit) << c.what;
    EXPECT_EQ(prompts.shown, StringList{c.message}) << c.what;
    EXPECT_TRUE(files.files.contains(u"C:\\Windows\\UnRar.dll")) << c.what;
  }
}

TEST_F(BootstrapTest, AFolderSpelledDifferentlyCountsAsAnother) {
  start.exeFolder = u"C:\\WINDOWS\\";
  files.files[u"C:\\WINDOWS\\Setup.exe"] = "MZ";
  EXPECT_EQ(Start(), StartOutcome::Relocated);
}

TEST_F(BootstrapTest, FromTheWindowsFolderItUnpacksTheBundleFreshly) {
  EXPECT_EQ(Start(), StartOutcome::ShowWindow);
  EXPECT_EQ(start.events, (StringList{u"mutex", u"unpack SUPPORTFILES C:\\Windows\\"}));
  EXPECT_FALSE(files.files.contains(u"C:\\Windows\\Eula.RTF")) << "no stale licence survives";
  EXPECT_TRUE(files.files.contains(u"C:\\Windows\\InstallScript.txt"));
  EXPECT_EQ(installer.Folders.ProgramFilesFolder, u"C:\\Program Files\\");
}

TEST_F(BootstrapTest, ASecondInstallerEndsWithoutTouchingTheFirstOnesFiles) {
  start.mutexFree = false;
  files.files[u"C:\\Windows\\InstallScript.txt"] = "the running installer's";
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(installer.Flags.Exit, ExitCode::AnotherInstall);
  EXPECT_EQ(prompts.shown, StringList{kAlreadyRunning});
  EXPECT_EQ(files.files.at(u"C:\\Windows\\InstallScript.txt"), "the running installer's");
  EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(BootstrapTest, OlderWindowsEndsWithoutDeletingAnything) {
  start.major = 5;
  const auto before = files.files;
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(prompts.shown, StringList{kNeedsVista});
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(files.files, before);
  EXPECT_TRUE(start.events.empty());
}

TEST_F(BootstrapTest, AFailedUnpackAsksToLeave) {
  start.unzipFails = true;
  prompts.answer = false;
  EXPECT_EQ(Start(), StartOutcome::ShowWindow) << "staying: the window reports the missing files";
  EXPECT_EQ(prompts.shown, StringList{kUnpackFailed});
  EXPECT_EQ(prompts.asked, StringList{kLeaveQuestion});
  EXPECT_TRUE(installer.MutexOpen);

  prompts.answer = true;
  start.resourcePresent = false;
  Installer second;
  EXPECT_EQ(RunStartSequence(second, files, prompts, start), StartOutcome::Ended);
  EXPECT_FALSE(second.MutexOpen);
}

TEST_F(BootstrapTest, LeavingRemovesTheWorkFilesButKeepsLibraryAndInstaller) {
  ASSERT_EQ(Start(), StartOutcome::ShowWindow);
  files.files[u"C:\\Windows\\Install.EXE"] = "MZ";
  files.files[u"C:\\Windows\\UnRar.dll"] = "MZ";
  files.files[u"C:\\Windows\\Logo.BMP"] = "BM";

  prompts.answer = false;
  EXPECT_FALSE(LeaveInstaller(installer, files, prompts, start));
  EXPECT_TRUE(files.files.contains(u"C:\\Windows\\InstallScript.txt"));

  prompts.answer = true;
  EXPECT_TRUE(LeaveInstaller(installer, files, prompts, start));
  for (const char16_t* gone : {u"InstallScript.txt", u"Files.RAR", u"Logo.BMP"}) {
    EXPECT_FALSE(files.files.contains(String(u"C:\\Windows\\") + gone));
  }
  for (const char16_t* kept : {u"Install.EXE", u"UnRar.dll"}) {
    EXPECT_TRUE(files.files.contains(String(u"C:\\Windows\\") + kept));
  }
  EXPECT_EQ(start.events.back(), u"close mutex");

  installer.Flags.LeaveWithoutPrompt = true;
  prompts.asked.clear();
  EXPECT_TRUE(LeaveInstaller(installer, files, prompts, start));
  EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
}  // namespace zi
