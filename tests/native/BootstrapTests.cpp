// BootstrapTests.cpp — the installer's start sequence and LeaveInstaller over fakes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/core/FileError.h"
#include "common/core/project/BundleLayout.h"
#include "install/core/start/Bootstrap.h"
#include "tests/support/MemoryFileSystem.h"

namespace zi {
namespace {

// The work folder a relocated copy runs from.
constexpr char16_t kWork[] = u"C:\\Windows\\Zolta Installer Run 1\\";

// The defaults describe a relocated copy for which everything succeeds; a test changes only the
// fields it is about. Calls whose order matters are written to events as text, so one comparison
// checks both the order and the exact command lines.
class FakeStart : public StartServices {
 public:
  int major = 10;
  String exeFolder = kWork;  // the relocated copy's
  String moduleName = u"Setup.exe";
  bool mutexFree = true, resourcePresent = true, unzipFails = false;
  std::optional<int> copyExit = 0;  // none: the copy cannot start
  bool elevated = true;
  bool intact = true;
  // Counts the calls of OwnFileIntact, which leaves no entry in events.
  int selfChecks = 0;
  std::optional<int> elevatedExit = 0;  // none: the user refused
  std::string script;                   // the bundled install script's text
  // Runs inside RunAndWait, the moment at which a test can look into the work folder before the
  // start removes it. It defaults to an empty lambda because calling an empty std::function
  // throws.
  std::function<void()> whileCopyRuns = [] {};
  StringList events;
  // Not owned. Assigning a new FakeStart sets it back to null, so a test that does this must set
  // it again before a start that unpacks.
  test::MemoryFileSystem* files = nullptr;

  int WindowsMajorVersion() override { return major; }
  InstallerFolders SpecialFolders() override {
    return {u"C:\\Windows\\",
            exeFolder,
            {},
            {u"C:\\Windows\\", u"C:\\Program Files\\", u"C:\\Users\\Public\\Desktop\\", u"C:\\ProgramData\\Programs\\"},
            {u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer\\", u"C:\\Users\\Ann\\AppData\\Local\\Programs\\",
             u"C:\\Users\\Ann\\Desktop\\", u"C:\\Users\\Ann\\Programs\\"}};
  }
  String ModulePath() override { return exeFolder + moduleName; }
  std::optional<int> RunAndWait(const String& program, const String& arguments) override {
    // The space is added only when there are arguments, so a run without switches is recorded with
    // no trailing blank.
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
    // Both failures throw before the event is recorded and before a file is written, so a failed
    // unpack leaves no trace in either.
    if (!resourcePresent) throw FileError(u"missing");
    if (unzipFails) throw FileError(u"damaged");
    events.push_back(u"unpack " + name + u" " + folder);
    // Only the script and the archive appear. A licence, logo or library found in the folder was
    // put there by the test.
    files->files[folder + kBundledScript] = "script";
    files->files[folder + kBundledArchive] = "Rar!";
  }
  std::string BundledFile(const String&, const String& entry, std::uint64_t) override {
    // Entries other than the script count as missing, and the text comes from the script field
    // whatever bundle name is passed.
    if (entry != kBundledScript || !resourcePresent) throw FileError(u"missing");
    return script;
  }
  bool IsElevated() override { return elevated; }
  std::optional<int> RunElevatedAndWait(const String& program, const String& arguments) override {
    events.push_back(u"run elevated " + program + (arguments.empty() ? u"" : u" " + arguments));
    return elevatedExit;
  }
  bool OwnFileIntact() override {
    ++selfChecks;
    return intact;
  }
};

// The same answer goes to each question until a test changes it; messages and questions are kept
// in separate lists so that a test can tell which of the two the user saw.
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

  // Files another product keeps in the Windows folder under the names of the bundle's.
  const std::map<String, std::string> othersFiles = [] {
    // These lie directly in the Windows folder, the parent of the machine-wide work folders. A
    // start that unpacked or cleaned up there instead of in its own subfolder would change or
    // delete one of them.
    std::map<String, std::string> others = {{u"C:\\Windows\\Install.EXE", "another product's"}};
    for (const char16_t* name : kBundledFiles) others[String(u"C:\\Windows\\") + name] = "another product's";
    return others;
  }();

  // Work folder 1 exists from the outset and holds Setup.exe, as the relocated copy would find it.
  // Setup.exe is not removed as a leftover, so a machine-wide start from another folder gets
  // number 2 unless the test takes folder 1 away first.
  void SetUp() override {
    start.files = &files;
    files.folders = {u"C:", u"C:\\Windows", u"C:\\Windows\\Zolta Installer Run 1", u"C:\\Downloads"};
    files.files = othersFiles;
    files.files[u"C:\\Downloads\\Setup.exe"] = "MZ";
    files.files[String(kWork) + u"Setup.exe"] = "MZ";
  }
  StartOutcome Start() { return RunStartSequence(installer, files, prompts, start); }
  void ExpectOthersFilesUntouched(const char* when) {
    for (const auto& [path, bytes] : othersFiles) {
      // The path is looked up before at() is called, which would throw for a deleted file instead
      // of reporting it.
      EXPECT_TRUE(files.files.contains(path) && files.files.at(path) == bytes) << ToUtf8(path) << " " << when;
    }
  }
};

TEST_F(BootstrapTest, FromAnotherFolderItRunsACopyInANewWorkFolderAndEndsWithItsExitCode) {
  // With folder 1 and its program gone, number 1 is free again and the new copy takes it.
  files.folders.erase(u"C:\\Windows\\Zolta Installer Run 1");
  files.files.erase(String(kWork) + u"Setup.exe");
  start.exeFolder = u"C:\\Downloads\\";
  installer.Switches.Ui = UiLevel::Quiet;
  installer.Switches.Folder = u"D:\\My Apps";
  start.copyExit = 1603;
  // Plays the part of the copy: it checks that the program was copied before it was started, then
  // leaves bundle files behind so that the cleanup afterwards has something to remove.
  start.whileCopyRuns = [&] {
    EXPECT_EQ(files.files.at(String(kWork) + u"Install.EXE"), "MZ");
    for (const char16_t* name :
         {kBundledLibrary, kBundledScript, kBundledArchive, kBundledUninstaller, kBundledLicence}) {
      files.files[String(kWork) + name] = "unpacked by the copy";
    }
  };
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(installer.RelocatedExit, 1603);
  // The mutex is closed before the copy runs, because the copy takes it for itself; if it were
  // still held, the copy would end as a second installer. The switches are passed on, with quotes
  // around the folder that contains a space.
  EXPECT_EQ(start.events,
            (StringList{u"mutex", u"close mutex", u"sleep",
                        u"run C:\\Windows\\Zolta Installer Run 1\\Install.EXE /quiet /dir \"D:\\My Apps\""}));
  EXPECT_TRUE(prompts.shown.empty());
  // The work folder and everything in it are gone; the Windows folder is as it was.
  EXPECT_FALSE(files.folders.contains(u"C:\\Windows\\Zolta Installer Run 1"));
  for (const auto& [path, bytes] : files.files) EXPECT_FALSE(path.starts_with(kWork)) << ToUtf8(path);
  ExpectOthersFilesUntouched("after the run");
}

// Without administrator rights, a machine-wide installer starts itself again elevated and ends with
// that process's exit code, before it writes anything; one for the current user never asks.
TEST_F(BootstrapTest, OnlyAMachineWideInstallAsksForAdministratorRights) {
  start.exeFolder = u"C:\\Downloads\\";
  start.elevated = false;
  installer.Switches.Ui = UiLevel::Passive;
  start.elevatedExit = 3010;
  // Taken before the start, so that the comparison below shows that handing over to the elevated
  // process wrote no file.
  const auto before = files.files;
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(installer.RelocatedExit, 3010);
  EXPECT_EQ(start.events, (StringList{u"mutex", u"close mutex", u"run elevated C:\\Downloads\\Setup.exe /passive"}));
  EXPECT_EQ(files.files, before);

  start.events.clear();
  // An empty result stands for a refused elevation, which ends the start with UserCancelled and a
  // message instead of an exit code to pass on.
  start.elevatedExit.reset();
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(installer.Flags.Exit, ExitCode::UserCancelled);
  EXPECT_EQ(prompts.shown, StringList{ElevationRefusedMessage()});

  // For the current user: the work folder in the user's records folder, which goes with it.
  start.events.clear();
  start.script = std::string(320, '\n') + "InstallScope=currentuser\r\n";
  // Only the parent exists, so the start has to create the records folder itself and, as it is
  // then left empty, remove it again.
  files.folders.insert(u"C:\\Users\\Ann\\AppData\\Local");
  const String userWork = u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer\\Zolta Installer Run 1\\";
  start.whileCopyRuns = [&] { EXPECT_TRUE(files.files.contains(userWork + u"Install.EXE")); };
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(start.events.back(), u"run " + userWork + u"Install.EXE /passive");
  EXPECT_FALSE(files.folders.contains(u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer"));
}

// The scope switches choose only where the project lets the user choose; without them, an installer of
// such a project works in the scope the product is installed in.
TEST_F(BootstrapTest, TheScopeSwitchesChooseOnlyWhereTheProjectAllowsIt) {
  start.exeFolder = u"C:\\Downloads\\";
  const auto script = [](const char* scope) {
    return std::string(3, '\n') + "Paint.key\r\n" + std::string(316, '\n') + "InstallScope=" + scope + "\r\n";
  };
  start.script = script("currentuser");
  // The switch contradicts the fixed scope of the project, so the start ends with BadArguments and
  // writes nothing, rather than ignoring the switch.
  installer.Switches.Scope = InstallScope::AllUsers;
  const auto before = files.files;
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(installer.Flags.Exit, ExitCode::BadArguments);
  EXPECT_EQ(prompts.shown, StringList{FixedScopeMessage(InstallScope::CurrentUser)});
  EXPECT_EQ(files.files, before);

  start.script = script("choose");
  // A new Installer drops the AllUsers switch, which would otherwise count as the user's choice
  // now that the project allows one.
  installer = Installer{};
  installer.Switches.Ui = UiLevel::Quiet;
  files.folders.insert(u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer");
  files.files[u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer\\Paint.key"] = "C:\\Users\\Ann\\Apps\\Paint\r\n";
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(start.events.back(),
            u"run C:\\Users\\Ann\\AppData\\Local\\Zolta Installer\\Zolta Installer Run 1\\Install.EXE /quiet "
            u"/currentuser");
}

// Interactive, with nothing to settle the user's choice, the wizard offers it from the user's places,
// which need no rights; choosing all users there hands the start over to the elevated installer.
TEST_F(BootstrapTest, TheWizardsChoiceOfAllUsersStartsTheInstallerElevated) {
  start.exeFolder = u"C:\\Downloads\\";
  start.elevated = false;
  start.script = std::string(320, '\n') + "InstallScope=choose\r\n";
  files.folders.insert(u"C:\\Users\\Ann\\AppData\\Local");
  // This exit code of the copy is a request and not a result: the first process must act on it
  // instead of passing it on.
  start.copyExit = kChosenForAllUsers;
  start.elevatedExit = 1602;
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(installer.RelocatedExit, 1602);
  const String userWork = u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer\\Zolta Installer Run 1\\";
  // After the copy ends, the start goes through the mutex again and runs the original Setup.exe
  // elevated, not the copy, whose work folder is removed. The exit code 1602 is that of the
  // elevated run.
  EXPECT_EQ(start.events, (StringList{u"mutex", u"close mutex", u"sleep", u"run " + userWork + u"Install.EXE", u"mutex",
                                      u"close mutex", u"run elevated C:\\Downloads\\Setup.exe /allusers"}));
  EXPECT_FALSE(files.folders.contains(u"C:\\Users\\Ann\\AppData\\Local\\Zolta Installer"));

  // Only for me: the copy ran the install, and its exit code is the start's.
  start.events.clear();
  // Starts afresh, so that neither the exit code nor the scope of the first round can decide this
  // one.
  installer = Installer{};
  start.copyExit = 0;
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(installer.RelocatedExit, 0);
  EXPECT_EQ(start.events.back(), u"run " + userWork + u"Install.EXE");
}

// A work folder that an installer ended by force left behind goes at the next start, but only
// the bundle's files in it: a folder that holds anything else stays, and is never used.
TEST_F(BootstrapTest, LeftWorkFoldersGoAndAFolderThatStaysIsNeverUsed) {
  start.exeFolder = u"C:\\Downloads\\";
  // Folder 1 now holds two bundle files and Setup.exe. The first two are deleted, but Setup.exe is
  // not one of the bundle's names, so the folder stays and its number is passed over.
  files.files[String(kWork) + u"Install.EXE"] = "left by a killed installer";
  files.files[String(kWork) + kBundledLibrary] = "left by a killed installer";
  files.folders.insert(u"C:\\Windows\\Zolta Installer Run 2");
  files.files[u"C:\\Windows\\Zolta Installer Run 2\\Notes.txt"] = "someone's";
  // Folder 2 is occupied by a foreign file, so 3 is the first number left.
  start.whileCopyRuns = [&] { EXPECT_TRUE(files.folders.contains(u"C:\\Windows\\Zolta Installer Run 3")); };
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  // Entry 3 is the run: mutex, close mutex and sleep come before it.
  EXPECT_EQ(start.events.at(3), u"run C:\\Windows\\Zolta Installer Run 3\\Install.EXE");
  EXPECT_FALSE(files.folders.contains(u"C:\\Windows\\Zolta Installer Run 3"));
  EXPECT_FALSE(files.files.contains(String(kWork) + u"Install.EXE"));
  EXPECT_FALSE(files.files.contains(String(kWork) + kBundledLibrary));
  EXPECT_EQ(files.files.at(String(kWork) + u"Setup.exe"), "MZ");
  EXPECT_EQ(files.files.at(u"C:\\Windows\\Zolta Installer Run 2\\Notes.txt"), "someone's");
  ExpectOthersFilesUntouched("after the run");
}

// The program's own name says that it is the uninstaller. The copy is always called Install.EXE,
// so that knowledge would be lost without the /uninstall switch.
TEST_F(BootstrapTest, TheUninstallerTellsItsCopyToUninstall) {
  start.exeFolder = u"C:\\Downloads\\";
  start.moduleName = u"UNINSTALL.exe";
  files.files[u"C:\\Downloads\\UNINSTALL.exe"] = "MZ";
  EXPECT_EQ(Start(), StartOutcome::Relocated);
  EXPECT_EQ(start.events.at(3), u"run C:\\Windows\\Zolta Installer Run 2\\Install.EXE /uninstall");
  ExpectOthersFilesUntouched("after the uninstall");
}

TEST_F(BootstrapTest, ARelocationThatCannotGoOnEndsWithItsExitCodeAndLeavesNothing) {
  // Folder 1 is occupied by the Setup.exe of SetUp, so each attempt aims at number 2.
  const String copy = u"C:\\Windows\\Zolta Installer Run 2\\Install.EXE";
  struct Case {
    const char* what;
    // Runs after the fixture has been rebuilt for the case; its captures refer to the fixture's
    // members, which are assigned anew but stay the same objects.
    std::function<void()> arrange;
    ExitCode exit;
    String message;
  };
  const Case cases[] = {
      {"another installer runs", [&] { start.mutexFree = false; }, ExitCode::AnotherInstall, AlreadyRunningMessage()},
      {"the copy cannot be written", [&] { files.locked.insert(copy); }, ExitCode::Fatal, RelocationFailed(copy)},
      {"the copy cannot start", [&] { start.copyExit.reset(); }, ExitCode::Fatal, RelocatedCopyNotStarted(copy)},
      {"no work folder can be made", [&] { files.folders = {u"C:\\Downloads"}; }, ExitCode::Fatal,
       RelocationFailed(u"C:\\Windows\\")},
  };
  for (const Case& c : cases) {
    files = test::MemoryFileSystem{};
    // Called by hand because the framework runs it once per test, not once per case. It sets
    // start.files, which the next assignment clears, so the pointer is set again after it.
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
    EXPECT_FALSE(files.folders.contains(u"C:\\Windows\\Zolta Installer Run 2")) << c.what;
    // The last case removes the Windows folder from the file system, so the check is skipped
    // there.
    if (files.folders.contains(u"C:\\Windows")) ExpectOthersFilesUntouched(c.what);
  }
}

// Only a work folder's program is the relocated copy: not one in the Windows folder itself,
// nor one in a folder that merely resembles a work folder.
TEST_F(BootstrapTest, EveryOtherFolderCountsAsAnother) {
  // Each path misses the pattern in one way: no work folder at all, different case, no number, a
  // letter after the number, a folder below. All must lead to a relocation, since a start that
  // took itself for the copy would unpack on the spot.
  for (const char16_t* folder :
       {u"C:\\Windows\\", u"C:\\WINDOWS\\Zolta Installer Run 1\\", u"C:\\Windows\\Zolta Installer Run \\",
        u"C:\\Windows\\Zolta Installer Run 1x\\", u"C:\\Windows\\Zolta Installer Run 1\\Sub\\"}) {
    start = FakeStart{};
    start.files = &files;
    start.exeFolder = folder;
    // The program has to exist there, because relocating copies it.
    files.files[String(folder) + u"Setup.exe"] = "MZ";
    installer = Installer{};
    EXPECT_EQ(Start(), StartOutcome::Relocated) << ToUtf8(folder);
  }
  ExpectOthersFilesUntouched("after every start");
}

TEST_F(BootstrapTest, FromItsWorkFolderItUnpacksTheBundleThereFreshly) {
  // The fake bundle contains no licence, so this file can only vanish if the start clears old
  // bundle files before it unpacks.
  files.files[String(kWork) + kBundledLicence] = "stale licence";
  EXPECT_EQ(Start(), StartOutcome::ShowWindow);
  // There is no "close mutex": the copy keeps it for as long as its window is open.
  EXPECT_EQ(start.events, (StringList{u"mutex", u"unpack SUPPORTFILES C:\\Windows\\Zolta Installer Run 1\\"}));
  EXPECT_EQ(installer.Folders.WorkFolder, kWork);
  EXPECT_FALSE(files.files.contains(String(kWork) + kBundledLicence)) << "no stale licence survives";
  EXPECT_TRUE(files.files.contains(String(kWork) + kBundledScript));
  EXPECT_EQ(installer.Folders.AllUsers.Programs, u"C:\\Program Files\\");
  ExpectOthersFilesUntouched("after unpacking");
}

// The start runs from the work folder itself, where it would normally clear and unpack. The script
// survives only because the mutex is tried before any file is touched.
TEST_F(BootstrapTest, ASecondInstallerEndsWithoutTouchingTheFirstOnesFiles) {
  start.mutexFree = false;
  files.files[String(kWork) + kBundledScript] = "the running installer's";
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(installer.Flags.Exit, ExitCode::AnotherInstall);
  EXPECT_EQ(prompts.shown, StringList{AlreadyRunningMessage()});
  EXPECT_EQ(files.files.at(String(kWork) + kBundledScript), "the running installer's");
  EXPECT_TRUE(prompts.asked.empty());
}

// Checked before the mutex, the scope or the relocation: a damaged file ends having written nothing; the
// relocated copy, a copy of the file the first process checked, does not read it again.
TEST_F(BootstrapTest, ADamagedInstallerEndsBeforeItWritesAnything) {
  start.exeFolder = u"C:\\Downloads\\";
  start.intact = false;
  const auto files0 = files.files;
  const auto folders0 = files.folders;
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(installer.Flags.Exit, ExitCode::Fatal);
  EXPECT_EQ(prompts.shown, StringList{DamagedInstallerMessage()});
  EXPECT_TRUE(prompts.asked.empty());
  // Not even the mutex was tried, so the check of the file comes before it.
  EXPECT_TRUE(start.events.empty());
  EXPECT_EQ(files.files, files0);
  EXPECT_EQ(files.folders, folders0);

  // The file still counts as damaged, but from the work folder the start goes through; the zero
  // count below proves that the check was skipped and not merely passed.
  start.exeFolder = kWork;
  start.selfChecks = 0;
  EXPECT_EQ(Start(), StartOutcome::ShowWindow);
  EXPECT_EQ(start.selfChecks, 0);
}

TEST_F(BootstrapTest, OlderWindowsEndsWithoutDeletingAnything) {
  // Major version 5 is below Vista's 6. The start runs from the work folder here, so going on
  // would have cleared and unpacked files.
  start.major = 5;
  const auto before = files.files;
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(prompts.shown, StringList{NeedsVistaMessage()});
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(files.files, before);
  EXPECT_TRUE(start.events.empty());
}

TEST_F(BootstrapTest, AFailedUnpackAsksToLeave) {
  start.unzipFails = true;
  prompts.answer = false;
  EXPECT_EQ(Start(), StartOutcome::ShowWindow) << "staying: the window reports the missing files";
  EXPECT_EQ(prompts.shown, StringList{UnpackFailedMessage()});
  EXPECT_EQ(prompts.asked, StringList{LeaveQuestion()});
  // The user chose to stay, so the installer is still running and must keep others out.
  EXPECT_TRUE(installer.MutexOpen);

  prompts.answer = true;
  // UnpackBundle now fails for its other reason, a missing resource, and must be handled alike.
  start.resourcePresent = false;
  // A separate Installer, since the first one still has its mutex marked as open.
  Installer second;
  EXPECT_EQ(RunStartSequence(second, files, prompts, start), StartOutcome::Ended);
  EXPECT_FALSE(second.MutexOpen);
}

TEST_F(BootstrapTest, LeavingRemovesTheWorkFilesButKeepsLibraryAndInstaller) {
  // ASSERT, because the checks below rely on the script that this start unpacks.
  ASSERT_EQ(Start(), StartOutcome::ShowWindow);
  // The fake unpack does not create these three, so they are added to show which files leaving
  // removes and which it keeps.
  files.files[String(kWork) + u"Install.EXE"] = "MZ";
  files.files[String(kWork) + kBundledLibrary] = "MZ";
  files.files[String(kWork) + kBundledLogo] = "BM";

  prompts.answer = false;
  // Answering no returns false and must leave the files alone, as the window goes on using them.
  EXPECT_FALSE(LeaveInstaller(installer, files, prompts, start));
  EXPECT_TRUE(files.files.contains(String(kWork) + kBundledScript));

  prompts.answer = true;
  EXPECT_TRUE(LeaveInstaller(installer, files, prompts, start));
  for (const char16_t* gone : {kBundledScript, kBundledArchive, kBundledLogo}) {
    EXPECT_FALSE(files.files.contains(String(kWork) + gone));
  }
  // The program and the library are left to the process that started the copy, which removes them
  // with the work folder once the copy has ended.
  for (const char16_t* kept : {kRelocatedName, kBundledLibrary}) {
    EXPECT_TRUE(files.files.contains(String(kWork) + kept));
  }
  ExpectOthersFilesUntouched("after leaving");
  EXPECT_EQ(start.events.back(), u"close mutex");

  installer.Flags.LeaveWithoutPrompt = true;
  // The two calls above each asked a question; the list is emptied so that the last check sees
  // only this one. The work files are already gone by now, and leaving still succeeds.
  prompts.asked.clear();
  EXPECT_TRUE(LeaveInstaller(installer, files, prompts, start));
  EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
}  // namespace zi
