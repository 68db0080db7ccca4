// InstallerEndToEndTests.cpp — a project compiled with Builder.exe /compile, then Install.EXE and Uninstall.EXE
// driven through their real windows under Wine, with everything they wrote checked on disk and in the registry.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>

#include "common/win/KernelHandle.h"
#include "tests/support/InstallerHarness.h"
#include "tests/support/RarWriter.h"

namespace zi {
namespace {

using namespace test;

// The processes running the program file at this path.
std::vector<KernelHandle> ProcessesOf(const String& program) {
  // Walks one snapshot of the process table and keeps an open handle to each match. A held handle
  // keeps the process object valid after the program ends, so a caller can still wait on it
  // without depending on a process id that may be reused.
  std::vector<KernelHandle> found;
  const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the structure's size is filled in first, and the loop would then
  // find no process at all.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    // SYNCHRONIZE lets the caller wait for the process to end, and the limited query right is
    // enough to read its image path. A process that can't be opened gives an empty handle and is
    // passed over below.
    KernelHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    wchar_t image[MAX_PATH] = {};
    // The call takes the buffer's size in and gives the path's length back, so the size has to be
    // set anew for each process.
    DWORD size = MAX_PATH;
    if (process && QueryFullProcessImageNameW(process.get(), 0, image, &size) && SamePath(FromW(image), program)) {
      found.push_back(std::move(process));
    }
  }
  return found;
}

// The full round trip: through the location page and back, the licence refused and then accepted,
// the install checked item by item, and the uninstall checked against the same list. Two files are
// changed in between, to show what an uninstall must leave alone.
TEST_F(InstallerEndToEnd, InstallsThroughTheWizardAndUninstallsEverything) {
  HWND wizard = nullptr;
  // A fatal assertion inside a helper returns only from that helper. The wrapper ends the test as
  // well, so that nothing goes on with a null window.
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  Screenshot(wizard, "1-welcome");

  ASSERT_TRUE(test::Click(wizard, u"Install Options"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Software Install Location"));
  Screenshot(wizard, "2-location");
  // Apply is pressed with the folder untouched, so the checks below still look in installPath.
  ASSERT_TRUE(test::Click(wizard, u"Apply"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Welcome"));

  ASSERT_TRUE(test::Click(wizard, u"Install Software"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Licence Agreement"));
  Screenshot(wizard, "3-licence");
  // The box isn't ticked yet, so Proceed has to raise the question. Answering No must leave the
  // wizard on the licence page, which the next wait checks.
  ASSERT_TRUE(test::Click(wizard, u"Proceed"));
  EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"You have chosen not to agree", IDNO).find(u"not to agree"),
            String::npos);
  ASSERT_TRUE(test::WaitForText(wizard, u"Licence Agreement"));
  // BM_SETCHECK changes the box without sending its parent a click notification, so the page moves
  // on only if it goes by the state of the box when Proceed is pressed.
  SendMessageW(test::ChildWithText(wizard, u"I accept the terms and conditions"), BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(test::Click(wizard, u"Proceed"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Installing Software"));
  Screenshot(wizard, "4-progress");
  ASSERT_TRUE(test::WaitForText(wizard, u"Install Complete"));
  Screenshot(wizard, "5-complete");
  ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));

  // What the install left.
  const String windows = Special(CSIDL_WINDOWS) + u"\\";
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  EXPECT_EQ(ReadWholeFile(installPath + u"\\app.ico").size(), 1118u);
  ExpectTheBundledUninstaller(installPath + u"\\Uninstall.EXE");
  // The record is the install folder in UTF-8 and a line end, nothing more.
  // ATamperedInstallRecordRemovesNothing writes the same form by hand, so the two have to change
  // together.
  EXPECT_EQ(ReadWholeFile(windows + u"ZoltaTestApp.key"), ToUtf8(installPath) + "\r\n");
  EXPECT_TRUE(test::Exists(windows + u"ZoltaTestApp.key.manifest"));
  // The installer and the uninstaller each have a log of their own in the temporary folder. The
  // byte count expected in the log is the same 11358 that was measured on disk above.
  const std::string installLog = ReadWholeFile(TemporaryFolder() + u"ZoltaTestApp.key Install.log");
  EXPECT_NE(installLog.find("  Wrote Readme.txt (11358 bytes)\r\n"), std::string::npos) << installLog;
  EXPECT_NE(installLog.find("  Install complete (exit code 0).\r\n"), std::string::npos) << installLog;
  const String desktopLink = Special(CSIDL_COMMON_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk";
  // This has to be a fatal assertion, since the next line dereferences the result, which holds
  // nothing when the link can't be read.
  ASSERT_TRUE(ShellLinkTarget(desktopLink));
  EXPECT_TRUE(SamePath(*ShellLinkTarget(desktopLink), installPath + u"\\Readme.txt"));
  const String groupLink = CommonProgramsFolder() + u"\\Zolta Test Group\\Readme.lnk";
  ASSERT_TRUE(ShellLinkTarget(groupLink));
  EXPECT_TRUE(SamePath(*ShellLinkTarget(groupLink), installPath + u"\\Readme.txt"));
  // An empty value name asks for the key's default value, which is where Windows keeps the file
  // type that an extension belongs to.
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).GetString(u""), u"ZoltaTestFile");
  // Program and argument are quoted separately, so that spaces in either path don't split the
  // command: "<installPath>\Readme.txt" "%1".
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaTestFile\\Shell\\Open\\Command", KEY_READ).GetString(u""),
            u"\"" + installPath + u"\\Readme.txt\" \"%1\"");
  const String entry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp";
  {
    // The inner block ends this key object's life before the uninstall, which has to delete the
    // same entry.
    const RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ);
    EXPECT_EQ(key.GetString(u"DisplayName"), kApp);
    // The comparison is exact, so the value must read Uninstall.Exe although the file is looked up
    // above as Uninstall.EXE. Windows finds the file under either spelling.
    EXPECT_EQ(key.GetString(u"Uninstallstring"), u"\"" + installPath + u"\\Uninstall.Exe\"");
    EXPECT_EQ(key.GetString(u"DisplayIcon"), installPath + u"\\app.ico");
    EXPECT_EQ(key.GetString(u"Publisher"), u"Zolta");
    EXPECT_EQ(key.GetDword(u"SlowInfoCache"), 1u);
  }
  // Of the installer itself, only what the uninstall needs stays: the record and the manifest.
  for (const char16_t* name : {u"Install.EXE", u"Support.Zip", u"UnRar.dll", u"InstallScript.txt", u"Files.RAR"}) {
    EXPECT_FALSE(test::Exists(windows + name)) << ToUtf8(name);
  }
  // Two cases the uninstall must tell apart from its own files: one it never installed, and
  // app.ico, which it did install but whose 1118 bytes are now 27 bytes of other content. Both
  // have to survive, and because of them the install folder stays too.
  test::WriteBytes(installPath + u"\\Notes written by the user.txt", "keep me");
  test::WriteBytes(installPath + u"\\app.ico", "an icon the user drew since");

  // Uninstall.EXE relocates, asks, and removes what the install wrote.
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard("6-uninstalled"));

  EXPECT_FALSE(test::Exists(installPath + u"\\Readme.txt"));
  EXPECT_EQ(ReadWholeFile(installPath + u"\\app.ico"), "an icon the user drew since");
  // Windows doesn't delete a program file while it is running, so for the uninstaller's own file
  // the helper is used instead of a plain check that it is gone.
  ExpectGoneOrLeftForTheRestart(installPath + u"\\Uninstall.EXE");
  EXPECT_TRUE(test::Exists(installPath + u"\\Notes written by the user.txt"));
  EXPECT_FALSE(test::Exists(windows + u"ZoltaTestApp.key"));
  EXPECT_FALSE(test::Exists(windows + u"ZoltaTestApp.key.manifest"));
  const std::string uninstallLog = ReadWholeFile(TemporaryFolder() + u"ZoltaTestApp.key Uninstall.log");
  // It isn't enough that the changed icon stays on disk: the log must also name it and give the
  // reason.
  EXPECT_NE(uninstallLog.find("  Kept " + ToUtf8(installPath) + "\\app.ico: it was changed after the install.\r\n"),
            std::string::npos)
      << uninstallLog;
  EXPECT_NE(uninstallLog.find("  Uninstall complete (exit code 0).\r\n"), std::string::npos) << uninstallLog;
  EXPECT_FALSE(test::Exists(desktopLink));
  EXPECT_FALSE(test::Exists(CommonProgramsFolder() + u"\\Zolta Test Group"));
  // A key that no longer exists can't be opened, so a closed result here means the key itself is
  // gone and not just its values.
  EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, u"ZoltaTestFile", KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
}

// Run by compare-compilers.sh, which compiles the installer natively and signs it with osslsigncode:
// a signed installer, and the signed runtime it leaves as Uninstall.EXE, still do their work.
TEST_F(InstallerEndToEnd, ASignedInstallerFromTheNativeCompilerInstalls) {
  // Without the variable there is nothing to run, so an ordinary run reports this test as skipped,
  // not as passed. The signed installer must come from a project equal to the fixture's, because
  // the name, folder and file size below are the fixture's.
  const char* signedInstaller = std::getenv("ZI_SIGNED_INSTALLER");
  if (!signedInstaller) GTEST_SKIP() << "run by tests/windows/compare-compilers.sh with a signed Install.EXE";
  CreateDirectoryW(W(temp.Path() + u"Downloads"), nullptr);
  const String setup = temp.Path() + u"Downloads\\Install.EXE";
  // The installer runs from a copy under the temporary folder, so the signed file that was handed
  // in is not the one being executed.
  ASSERT_TRUE(CopyFileW(W(FromUtf8(signedInstaller)), W(setup), FALSE));
  Launch(setup);
  const HWND wizard = WizardWindow(String(kApp) + u" Installation");
  ASSERT_NE(wizard, nullptr);
  ASSERT_NO_FATAL_FAILURE(InstallWithTheLicence(wizard));
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  EXPECT_TRUE(Exists(Special(CSIDL_COMMON_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk"));
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
  EXPECT_FALSE(Exists(installPath + u"\\Readme.txt"));
}

// A project that fixes German: the installer and Uninstall.EXE speak it on every page and in their questions,
// whatever the display language.
TEST_F(InstallerEndToEnd, AGermanProjectInstallsAndUninstallsInGerman) {
  // The language goes into the project before Compile(), and nothing on the command line names it.
  // The German windows below can therefore only come from what was compiled in.
  project.Options.Language = u"de";
  Launch(Compile());
  HWND wizard = WizardWindow(u"Installation von " + String(kApp));
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(test::WaitForText(wizard, u"Willkommen"));
  Screenshot(wizard, "german-1-welcome");
  ASSERT_TRUE(test::Click(wizard, u"Software installieren"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Lizenzvereinbarung"));
  SendMessageW(test::ChildWithText(wizard, u"Ich akzeptiere die Lizenzbedingungen"), BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(test::Click(wizard, u"Weiter"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Installation abgeschlossen"));
  // The whole text of the page is matched, with its bare \r line breaks and German quotation
  // marks, so a part left in English or garbled in conversion would be noticed.
  EXPECT_TRUE(
      test::ChildWithText(wizard, u"Die Installation von " + String(kApp) +
                                      u" ist abgeschlossen.\r\rEs sind keine Fehler aufgetreten.\r\rKlicken Sie "
                                      u"auf „Schließen“, um das Installationsprogramm zu beenden.\r"));
  Screenshot(wizard, "german-2-complete");
  // The process id has to be read while the window exists, for after the click there may be no
  // window left to ask. The process behind the window and the one that was launched are then each
  // checked for exit code 0.
  DWORD process = test::ProcessOf(wizard);
  ASSERT_TRUE(test::Click(wizard, u"Schließen"));
  EXPECT_EQ(test::WaitForProcessEnd(process), 0u);
  EXPECT_EQ(first->Wait(), 0u);
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);

  // Launch makes the uninstaller the process that `first` refers to, so the later first->Wait() is
  // about the uninstall and no longer about the install.
  Launch(installPath + u"\\Uninstall.EXE");
  // One part of the text finds the box and another is checked in what AnswerBox returns, so both
  // halves of the question have to be in German.
  EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"ist bereits auf Ihrem Computer installiert", IDYES)
                .find(u"Möchten Sie " + String(kApp) + u" von Ihrem Computer entfernen?"),
            String::npos);
  wizard = WizardWindow(u"Deinstallation von " + String(kApp));
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(test::WaitForText(wizard, u"Deinstallation abgeschlossen"));
  process = test::ProcessOf(wizard);
  ASSERT_TRUE(test::Click(wizard, u"Schließen"));
  EXPECT_EQ(test::WaitForProcessEnd(process), 0u);
  EXPECT_EQ(first->Wait(), 0u);
  EXPECT_FALSE(Exists(installPath + u"\\Readme.txt"));
}

// Tab, Space, Enter and Escape alone: the location page and back, the exit question refused, the agreement
// ticked, the install, and the close.
TEST_F(InstallerEndToEnd, TheWizardIsCompletedWithTheKeyboardAlone) {
  HWND wizard = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  // Before nearly every key the test waits until the expected control has the focus. A key sent
  // too early would land on another control, and the failure would show up only some pages later.
  ASSERT_TRUE(test::WaitForFocusOn(wizard, u"Install Software"));
  test::PressKey(wizard, VK_TAB);
  ASSERT_TRUE(test::WaitForFocusOn(wizard, u"Install Options"));
  test::PressKey(wizard, VK_SPACE);
  ASSERT_TRUE(test::WaitForText(wizard, u"Software Install Location"));
  // The edit field is recognised by its content: on this page the control with the focus must show
  // the install folder.
  ASSERT_TRUE(test::WaitForFocusOn(wizard, installPath));
  // The tab order is part of what is tested: from the folder field over Browse and Apply to Back.
  // Space on Back then returns without applying anything.
  for (const char16_t* next : {u"Browse", u"Apply", u"Back"}) {
    test::PressKey(wizard, VK_TAB);
    ASSERT_TRUE(test::WaitForFocusOn(wizard, next));
  }
  test::PressKey(wizard, VK_SPACE);
  ASSERT_TRUE(test::WaitForText(wizard, u"Welcome"));

  test::PressKey(wizard, VK_ESCAPE);
  EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"Leave Installer", IDNO).find(u"no changes"), String::npos);
  // Once the exit question is refused, the focus must be back on the button that had it. Otherwise
  // the Enter that follows would not start the install.
  ASSERT_TRUE(test::WaitForFocusOn(wizard, u"Install Software"));
  test::PressKey(wizard, VK_RETURN);
  ASSERT_TRUE(test::WaitForText(wizard, u"Licence Agreement"));
  ASSERT_TRUE(test::WaitForFocusOn(wizard, u"I accept the terms and conditions"));
  test::PressKey(wizard, VK_SPACE);
  // The focus is still on the check box that Space has just ticked, so Enter has to act as the
  // page's Proceed button without the user tabbing to it.
  test::PressKey(wizard, VK_RETURN);
  ASSERT_TRUE(test::WaitForText(wizard, u"Installing Software"));
  EXPECT_TRUE(test::WaitForFocusOn(wizard, u"Cancel"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Install Complete"));
  ASSERT_TRUE(test::WaitForFocusOn(wizard, u"Close"));
  const DWORD process = test::ProcessOf(wizard);
  test::PressKey(wizard, VK_RETURN);
  EXPECT_EQ(test::WaitForProcessEnd(process), 0u);
  EXPECT_EQ(first->Wait(), 0u);
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
}

TEST_F(InstallerEndToEnd, BrowseCancelledKeepsTheLocationAndACancelledInstallIsRolledBack) {
  // A folder name of its own keeps this install apart from the other tests' folder, so the check
  // at the end that the folder is gone tells about this install alone.
  project.Application.PathName = u"Zolta Cancel Test";
  // Without a licence file the wizard goes straight from Welcome to the install, and there is no
  // agreement to tick.
  project.Application.EulaFileName.clear();
  HWND wizard = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  ASSERT_TRUE(test::Click(wizard, u"Install Options"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Software Install Location"));
  const String location = Special(CSIDL_PROGRAM_FILES) + u"\\Zolta Cancel Test";
  const HWND edit = FindWindowExW(wizard, nullptr, L"Edit", nullptr);
  EXPECT_EQ(test::ControlText(edit), location);

  ASSERT_TRUE(test::Click(wizard, u"Browse"));
  // #32770 is the window class of standard Windows dialogs. The filter takes any title, so that a
  // wrong one is reported by the check below and not as a dialog that never came.
  const HWND dialog = test::FindTopLevel(L"#32770", [](const String&) { return true; });
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(test::WindowText(dialog).find(u"Please Select An Installation Folder"), String::npos)
      << "the picker's title";
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  // The condition is turned round: it gives null while the dialog still exists and its old handle
  // once it is gone, which ends the wait. Only then has the picker returned and the field can be
  // compared.
  test::WaitForWindow([dialog] { return IsWindow(dialog) ? nullptr : dialog; });
  EXPECT_EQ(test::ControlText(edit), location) << "a cancelled Browse changes nothing";
  ASSERT_TRUE(test::Click(wizard, u"Apply"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Welcome"));

  ASSERT_TRUE(test::Click(wizard, u"Install Software"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Preparing To Install..."));
  // Cancel is pressed as soon as the preparing text shows, because the window for it closes when
  // the install completes.
  ASSERT_TRUE(test::Click(wizard, u"Cancel"));
  EXPECT_EQ(test::AnswerBox(L"Zolta Installer", u"Cancel the installation?", IDYES), u"Cancel the installation?");
  ASSERT_TRUE(test::WaitForText(wizard, u"Install Cancelled"));
  EXPECT_TRUE(test::ChildWithText(wizard, u"The installation of " + String(kApp) +
                                              u" was cancelled, and what it had done was undone.\r\rSetup Cancelled "
                                              u"Due To User Request\r\rTo exit the installer, click on close.\r"));
  // The cancelled install is rolled back: nothing it wrote stays, not even its folder.
  EXPECT_FALSE(test::Exists(location + u"\\Readme.txt"));
  EXPECT_FALSE(test::Exists(location + u"\\Uninstall.EXE"));
  EXPECT_FALSE(test::Exists(location));
  EXPECT_FALSE(test::Exists(Special(CSIDL_WINDOWS) + u"\\ZoltaTestApp.key"));
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE,
                                 u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp", KEY_READ)
                   .IsOpen());
  // A cancelled install ends with 1602, the same code that leaving from the welcome page gives in
  // ASecondInstallerRefusesToRun. A failed one ends with 1603.
  ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard, 1602));
}

TEST_F(InstallerEndToEnd, WithoutTheArchiveTheFailedPageShowsAtStart) {
  project.Application.RarFileName = temp.Path() + u"Gone.rar";
  // The archive doesn't exist, so the project is compiled by the helper that leaves out the check
  // for it. The problem then shows up only when the installer runs, which must open on the failed
  // page without a welcome page before it.
  Launch(CompileWithoutArchiveCheck());
  const HWND wizard = WizardWindow(String(kApp) + u" Installation");
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(test::WaitForText(wizard, u"Install Failed"));
  EXPECT_TRUE(test::ChildWithText(wizard,
                                  u"The installation was unsuccessful.\r\rError Message : Missing Support "
                                  u"Files\r\rTo exit the installer, click on close.\r"));
  Screenshot(wizard, "7-failed");
  ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard, 1603));
}

TEST_F(InstallerEndToEnd, ASecondInstallerRefusesToRun) {
  project.Application.EulaFileName.clear();
  const String setup = Compile();
  Launch(setup);
  const HWND wizard = WizardWindow(String(kApp) + u" Installation");
  ASSERT_NE(wizard, nullptr);
  // The first installer has to be up before the second starts, or it would be open which of the
  // two refuses.
  ASSERT_TRUE(test::WaitForText(wizard, u"Welcome"));

  // Started directly and not through Launch, so that `first` goes on referring to the installer
  // that holds the wizard.
  const test::StartedProcess second(setup, u"");
  // The three r's are the installer's own spelling. The text is used both to find the box and to
  // check it, so it has to match to the letter.
  EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"Errror 1048", IDOK).find(u"Errror 1048 \r\rA current version"),
            String::npos);
  EXPECT_EQ(second.Wait(), 1618u);
  // The refusal of the second must leave the first one's wizard open.
  EXPECT_TRUE(IsWindow(wizard));
  // Quietly, the refusal shows no box at all.
  EXPECT_EQ(test::StartedProcess(setup, u"/quiet").Wait(), 1618u);

  const DWORD installer = test::ProcessOf(wizard);
  // Posted, not sent: closing raises a question, and a sent message would not return until it was
  // answered, which is this same thread's next step.
  PostMessageW(wizard, WM_CLOSE, 0, 0);
  EXPECT_NE(test::AnswerBox(L"Zolta Installer", u"Leave Installer", IDYES).find(u"no changes"), String::npos);
  EXPECT_EQ(test::WaitForProcessEnd(installer), 1602u) << "left by the user";
  EXPECT_EQ(first->Wait(), 1602u);
}

// A record pointing at another folder: the uninstall fails before it removes anything, there or here.
TEST_F(InstallerEndToEnd, ATamperedInstallRecordRemovesNothing) {
  ASSERT_NO_FATAL_FAILURE(InstallWithoutQuestions());

  const String other = temp.Path() + u"Other";
  CreateDirectoryW(W(other), nullptr);
  // The decoy has the same name and content as the installed file, so an uninstaller that trusted
  // the record would find a file there that looks like its own.
  test::WriteBytes(other + u"\\Readme.txt", ReadWholeFile(installPath + u"\\Readme.txt"));
  const String record = Special(CSIDL_WINDOWS) + u"\\ZoltaTestApp.key";
  test::WriteBytes(record, ToUtf8(other) + "\r\n");

  // No screenshot is taken. The other two arguments are the page the uninstall must end on and its
  // exit code.
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard(nullptr, u"UnInstall Failed", 1603));
  EXPECT_TRUE(test::Exists(other + u"\\Readme.txt"));
  EXPECT_TRUE(test::Exists(installPath + u"\\Readme.txt"));
  EXPECT_TRUE(test::Exists(installPath + u"\\Uninstall.EXE"));
  EXPECT_TRUE(test::Exists(record));

  // Put right, the same uninstaller removes the install.
  test::WriteBytes(record, ToUtf8(installPath) + "\r\n");
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
  EXPECT_FALSE(test::Exists(installPath + u"\\Readme.txt"));
  EXPECT_TRUE(test::Exists(other + u"\\Readme.txt"));
}

// Where the author leaves the scope to the user, the welcome page offers it; "Only for me" installs into
// the user's places (Wine runs elevated, so "all users" would run in place; its elevated start is tested natively).
TEST_F(InstallerEndToEnd, TheWelcomePageOffersTheScopeWhereTheAuthorLeavesIt) {
  // Set before StartInstaller, since the choice of scope is a property of the compiled project.
  project.Options.InstallScope = u"choose";
  HWND wizard = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  ASSERT_TRUE(test::WaitForText(wizard, u"For all users of this computer"));
  const HWND allUsers = test::ChildWithText(wizard, u"For all users of this computer");
  EXPECT_EQ(SendMessageW(allUsers, BM_GETCHECK, 0, 0), BST_CHECKED);
  Screenshot(wizard, "scope-choice");
  ASSERT_TRUE(test::Click(wizard, u"Only for me"));
  // The condition gives null while the other button is still checked, and a window once it is
  // cleared. Choosing one scope must clear the other, and the wait gives the click time to take
  // effect.
  ASSERT_TRUE(test::WaitForWindow([&] { return SendMessageW(allUsers, BM_GETCHECK, 0, 0) ? nullptr : allUsers; }));

  const String folder = Special(CSIDL_LOCAL_APPDATA) + u"\\Programs\\" + kApp;
  ASSERT_TRUE(test::Click(wizard, u"Install Options"));
  ASSERT_TRUE(test::WaitForText(wizard, u"Software Install Location"));
  // The choice must have changed the proposed folder already, before anything is installed: from
  // Program Files to Programs in the user's local application data.
  EXPECT_EQ(test::ControlText(FindWindowExW(wizard, nullptr, L"Edit", nullptr)), folder);
  ASSERT_TRUE(test::Click(wizard, u"Apply"));
  ASSERT_NO_FATAL_FAILURE(InstallWithTheLicence(wizard));

  const String entry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp";
  EXPECT_EQ(ReadWholeFile(folder + u"\\Readme.txt").size(), 11358u);
  // The entry must be in the user's hive and not in the machine's. The machine-wide record and the
  // usual install folder are checked to be absent as well.
  EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, entry, KEY_READ).IsOpen());
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
  EXPECT_FALSE(test::Exists(Special(CSIDL_WINDOWS) + u"\\ZoltaTestApp.key"));
  EXPECT_FALSE(test::Exists(installPath + u"\\Readme.txt"));

  // Its uninstaller knows its scope without being told.
  Launch(folder + u"\\Uninstall.EXE", u"/quiet");
  EXPECT_EQ(first->Wait(), 0u);
  EXPECT_FALSE(test::Exists(folder + u"\\Readme.txt"));
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, entry, KEY_READ).IsOpen());
}

// A project whose main program is a real program of its archive: the complete page offers to start it, unticked.
// Closed with the box ticked, the installer starts it by its full path in its own folder once the wizard is gone,
// and its log says so; closed without, nothing starts. The program stays until released, so that the test sees it
// run once the installer has ended.
TEST_F(InstallerEndToEnd, TheCompletePageStartsTheMainProgramOnlyWhenTicked) {
  const String note = temp.Path() + u"started.txt";
  // Child processes inherit the environment, so the path reaches the started program through the
  // installer. It has to be set before the installer is launched.
  ASSERT_TRUE(SetEnvironmentVariableW(L"ZI_STARTED_NOTE", W(note)));
  // A manual-reset event, created unsignalled before anything starts. Once set it stays set until
  // it is reset below, so the program is released even if it begins to wait late.
  const KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, L"ZoltaStartedProgramRelease"));
  ASSERT_TRUE(release);
  Rar5File bin("bin");
  bin.directory = true;
  const std::string program = ReadWholeFile(HostPathToWindows(STARTED_PROGRAM_HOST));
  // The archive holds a folder entry and, inside it, the real program, so the installed file can
  // actually be run from a subfolder.
  WriteBytes(temp.Path() + u"App.rar", Rar5Archive(Rar5Volume({bin, {"bin/Started.exe", program}})));
  project.Application.RarFileName = temp.Path() + u"App.rar";
  project.Application.EulaFileName.clear();
  project.Items = {};
  project.Options.MainProgram = u"bin\\Started.exe";
  const String setup = Compile();
  const String started = installPath + u"\\bin\\Started.exe";
  const String caption = u"Start " + String(kApp);

  // The unticked pass comes first, so that no line about a started program can be left in the log
  // from the ticked one when its absence is checked. Both passes run the same compiled installer.
  for (const bool tick : {false, true}) {
    SCOPED_TRACE(tick ? "ticked" : "unticked");
    Launch(setup);
    const HWND wizard = WizardWindow(String(kApp) + u" Installation");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(WaitForText(wizard, u"Welcome"));
    ASSERT_TRUE(Click(wizard, u"Install Software"));
    // The caption of the check box stands on the complete page, so waiting for it also waits for
    // the install to end.
    ASSERT_TRUE(WaitForText(wizard, caption));
    const HWND box = ChildWithText(wizard, caption);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    if (tick) {
      ASSERT_TRUE(Click(wizard, caption));
      ASSERT_TRUE(WaitForWindow([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? box : nullptr; }));
      Screenshot(wizard, "complete-start");
    }
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));

    // The installer has ended; what it started still runs.
    std::vector<KernelHandle> running = ProcessesOf(started);
    EXPECT_EQ(running.size(), tick ? 1u : 0u);
    const std::string log = ReadWholeFile(TemporaryFolder() + u"ZoltaTestApp.key Install.log");
    EXPECT_EQ(log.find("  Started " + ToUtf8(started) + "\r\n") != std::string::npos, tick) << log;
    if (tick) {
      // The program may need a moment to write its note, so the test polls for the file. The
      // wizard's handle is only a non-null value to end the wait, as its window is closed by now.
      ASSERT_TRUE(WaitForWindow([&] { return Exists(note) ? wizard : nullptr; }));
      // The note has two lines: the full path the program was started by, then its working folder
      // with a trailing backslash, which must be bin and not the installer's folder.
      EXPECT_EQ(ReadWholeFile(note), ToUtf8(started) + "\r\n" + ToUtf8(installPath) + "\\bin\r\n");
    }
    // The order matters: release, wait until the program has ended, then reset for the next pass.
    // The uninstall comes last because a program file can't be deleted while it runs.
    SetEvent(release.get());
    for (const KernelHandle& process : running) EXPECT_EQ(WaitForSingleObject(process.get(), 30'000), WAIT_OBJECT_0);
    ResetEvent(release.get());
    Launch(installPath + u"\\Uninstall.EXE", u"/quiet");
    EXPECT_EQ(first->Wait(), 0u);
  }
  EXPECT_FALSE(Exists(started));
  // The variable belongs to the whole test process, so it is removed lest programs started by
  // later tests inherit it.
  SetEnvironmentVariableW(L"ZI_STARTED_NOTE", nullptr);
}

// Compressed archives as authors make them: RAR 5, RAR 2.9 with an executable filter, and a
// solid RAR 5 archive with empty files at its start, in a row, in folders and at its end.
struct AuthorsArchive {
  const char* folder;  // on the host, with its MANIFEST.tsv
  const char* name;
};

// GoogleTest finds this by its name and signature and prints the archive's name for a parameter.
// Otherwise it would print the bytes of the structure, which are only two pointers.
void PrintTo(const AuthorsArchive& a, std::ostream* out) { *out << a.name; }

class CompressedInstall : public InstallerEndToEnd, public ::testing::WithParamInterface<AuthorsArchive> {};

TEST_P(CompressedInstall, EveryFileArrivesByteForByteAndGoesAgain) {
  const std::string archive = GetParam().name;
  const String folder = test::HostPathToWindows(GetParam().folder);
  const std::vector<test::ManifestArchive> manifest = test::ReadRarManifest(ToUtf8(folder));
  const auto expected = std::find_if(manifest.begin(), manifest.end(), [&](auto& a) { return a.name == archive; });
  // Fatal, because `expected` is dereferenced below. An archive missing from the manifest fails
  // here and doesn't pass with nothing checked.
  ASSERT_NE(expected, manifest.end());
  project.Application.RarFileName = folder + u"\\" + FromUtf8(archive);
  ASSERT_NO_FATAL_FAILURE(InstallWithoutQuestions());

  // Turns a manifest path, which uses forward slashes, into the installed one: docs/a.txt becomes
  // <installPath>\docs\a.txt.
  auto installed = [&](const test::ManifestRow& row) {
    String path = installPath + u"\\" + FromUtf8(row.path);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
  };
  for (const test::ManifestRow& row : expected->rows) {
    // Files are compared by hash, folders only by their presence, and rows of another kind are
    // passed over. After the uninstall only the files are checked.
    if (row.kind == "file") {
      EXPECT_EQ(test::Sha256Hex(ReadWholeFile(installed(row))), row.sha256) << row.path;
    } else if (row.kind == "dir") {
      EXPECT_TRUE(test::Exists(installed(row))) << row.path;
    }
  }

  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
  for (const test::ManifestRow& row : expected->rows) {
    if (row.kind == "file") {
      EXPECT_FALSE(test::Exists(installed(row))) << row.path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, CompressedInstall,
                         ::testing::Values(AuthorsArchive{TESTDATA_DIR_HOST "/rar", "app_rar5.rar"},
                                           AuthorsArchive{TESTDATA_DIR_HOST "/rar", "test_read_format_rar_filter.rar"},
                                           AuthorsArchive{PROJECT_TESTDATA_DIR_HOST "/rar-solid-empty",
                                                          "solid_empty_m3_rar5.rar"}));

}  // namespace
}  // namespace zi
