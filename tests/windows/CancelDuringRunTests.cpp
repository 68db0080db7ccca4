// CancelDuringRunTests.cpp — Escape, the close box and Cancel at moments of a real install under Wine, where
// the run's test hold keeps it: one question each time, No going on, Yes taking the install back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/support/HeldRun.h"
#include "tests/support/InstallerHarness.h"

namespace zi {
namespace {

using namespace test;

// A moment the run is held at, and what it has made by then, which a yes must take back.
struct Moment {
  const char16_t* status;  // the start of the status the run shows then
  bool iconMade, typeRegistered;
};

const Moment kMoments[] = {
    {u"Preparing To Install...", false, false},
    {u"Installing File : ", false, false},  // the first file
    {u"Creating Program Groups...", true, false},
    {u"Finalising Installation...", true, true},
};
constexpr size_t kMomentCount = std::size(kMoments);

// A way the user asks to cancel the run.
struct Way {
  const char* name;
  void (*ask)(HWND wizard);
};

const Way kWays[] = {
    {"Escape", [](HWND wizard) { PressKey(wizard, VK_ESCAPE); }},
    {"the close box", [](HWND wizard) { PostMessageW(wizard, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"Cancel", [](HWND wizard) { EXPECT_TRUE(Click(wizard, u"Cancel")); }},
};

// The window's child, shown on its client area, whose text starts with start; null when there is none.
HWND ChildStartingWith(HWND window, const String& start) {
  struct Query {
    const String* start;
    HWND found;
  } q{&start, nullptr};
  EnumChildWindows(
      window,
      [](HWND w, LPARAM data) -> BOOL {
        auto* query = reinterpret_cast<Query*>(data);
        if (!WindowText(w).starts_with(*query->start) || !OnScreen(w)) return TRUE;
        query->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&q));
  return q.found;
}

size_t OpenMessageBoxes(DWORD process) {
  const std::vector<HWND> windows = TopLevelWindows(process);
  return static_cast<size_t>(
      std::count_if(windows.begin(), windows.end(), [](HWND w) { return ClassName(w) == u"#32770"; }));
}

class CancelDuringRun : public InstallerEndToEnd {
 protected:
  const String desktopLink = Special(CSIDL_COMMON_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk";
  const String groupFolder = CommonProgramsFolder() + u"\\Zolta Test Group";
  const String record = Special(CSIDL_WINDOWS) + u"\\ZoltaTestApp.key";
  const String entry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp";
  const String installLog = TemporaryFolder() + u"ZoltaTestApp.key Install.log";

  // The uninstalls leave their Uninstall.EXE and the install folder to the next restart, which the tests
  // after these must not find: Wine's restart carries the removals out.
  void TearDown() override {
    InstallerEndToEnd::TearDown();
    StartedProcess wineboot(Special(CSIDL_SYSTEM) + u"\\wineboot.exe", u"-r");
    ASSERT_TRUE(wineboot.Started());
    EXPECT_EQ(wineboot.Wait(), 0u);
    EXPECT_FALSE(Exists(installPath));
  }

  // Installs, answering the question that way asks at each moment No until the moment yesAt, if any.
  void RunAnswering(const String& setup, const Way& way, std::optional<size_t> yesAt) {
    StringList statuses;
    for (const Moment& m : kMoments) statuses.push_back(m.status);
    const HeldRun held(statuses);
    Launch(setup);
    const HWND wizard = WizardWindow(String(kApp) + u" Installation");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(WaitForText(wizard, u"Welcome"));
    ASSERT_TRUE(Click(wizard, u"Install Software"));
    const DWORD process = ProcessOf(wizard);
    for (size_t moment = 0; moment <= yesAt.value_or(kMomentCount - 1); ++moment) {
      const Moment& m = kMoments[moment];
      SCOPED_TRACE(ToUtf8(m.status));
      ASSERT_NE(WaitForWindow([&] { return ChildStartingWith(wizard, m.status); }, std::chrono::seconds(60)), nullptr);
      EXPECT_TRUE(IsWindowEnabled(ChildWithText(wizard, u"Cancel"))) << "Cancel works throughout the run";
      EXPECT_EQ(Exists(desktopLink), m.iconMade);
      EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).IsOpen(), m.typeRegistered);
      way.ask(wizard);
      ASSERT_NE(FindTopLevel(L"#32770", [](const String& caption) { return caption == u"Zolta Installer"; }), nullptr);
      PostMessageW(wizard, WM_CLOSE, 0, 0);  // asked again while the question is open
      EXPECT_EQ(AnswerBox(L"Zolta Installer", u"Cancel the installation?", moment == yesAt ? IDYES : IDNO),
                u"Cancel the installation?");
      EXPECT_EQ(OpenMessageBoxes(process), 0u) << "asked once";
      held.Release();
    }
    yesAt ? ExpectTakenBack(wizard) : ExpectInstalledThenUninstall(wizard);
  }

  void ExpectTakenBack(HWND wizard) {
    ASSERT_TRUE(WaitForText(wizard, u"Install Cancelled"));
    // The page's text may follow its title by a moment: the window answers other processes between the two.
    EXPECT_TRUE(WaitForText(wizard,
                            u"The installation of " + String(kApp) +
                                u" was cancelled, and what it had done was undone.\r\rSetup Cancelled Due To "
                                u"User Request\r\rTo exit the installer, click on close.\r",
                            std::chrono::seconds(10)))
        << ToUtf8(LongestChildText(wizard));
    const std::string log = ReadWholeFile(installLog);
    EXPECT_NE(log.find("  Cancelled by the user\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  Install cancelled (exit code 1602).\r\n"), std::string::npos) << log;
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard, 1602));
    EXPECT_FALSE(Exists(installPath + u"\\Readme.txt"));
    // An uninstall before may have left them for the restart, which the install took over and gave back.
    ExpectGoneOrLeftForTheRestart(installPath + u"\\Uninstall.EXE");
    ExpectGoneOrLeftForTheRestart(installPath);
    EXPECT_FALSE(Exists(desktopLink));
    EXPECT_FALSE(Exists(groupFolder));
    EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).IsOpen());
    EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
    EXPECT_FALSE(Exists(record));
  }

  // The next row starts from a machine without the product.
  void ExpectInstalledThenUninstall(HWND wizard) {
    ASSERT_TRUE(WaitForText(wizard, u"Install Complete"));
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard, 0));
    const std::string log = ReadWholeFile(installLog);
    EXPECT_NE(log.find("  Install complete (exit code 0).\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cancelled"), std::string::npos) << log;
    EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
    EXPECT_TRUE(Exists(desktopLink));
    EXPECT_TRUE(Exists(groupFolder + u"\\Readme.lnk"));
    EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).GetString(u""), u"ZoltaTestFile");
    EXPECT_TRUE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
    EXPECT_EQ(StartedProcess(installPath + u"\\Uninstall.EXE", u"/quiet").Wait(), 0u);
  }
};

// Each way at each moment asks once, even when asked again while its question is open. No lets the run go
// on, to be asked again at a later moment, and to complete; Yes stops it there and takes the install back.
TEST_F(CancelDuringRun, EachWayAtEachMomentAsksOnceNoGoesOnAndYesTakesTheInstallBack) {
  project.Application.EulaFileName.clear();
  const String setup = Compile();
  const std::optional<size_t> yesAt[] = {std::nullopt, 0, 1, 2, 3};
  for (const Way& way : kWays) {
    for (const std::optional<size_t> yes : yesAt) {
      SCOPED_TRACE(std::string(way.name) + ", yes " + (yes ? "at " + ToUtf8(kMoments[*yes].status) : "nowhere"));
      ASSERT_NO_FATAL_FAILURE(RunAnswering(setup, way, yes));
    }
  }
}

// Escape pressed right after Proceed, before the run has shown anything, reaches the run that Proceed started:
// it asks, and No lets the install complete.
TEST_F(CancelDuringRun, EscapeRightAfterProceedAsksAndNoLetsTheInstallComplete) {
  HWND wizard = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  ASSERT_TRUE(Click(wizard, u"Install Software"));
  ASSERT_TRUE(WaitForText(wizard, u"Licence Agreement"));
  SendMessageW(ChildWithText(wizard, u"I accept the terms and conditions"), BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(Click(wizard, u"Proceed"));
  PressKey(wizard, VK_ESCAPE);
  EXPECT_EQ(AnswerBox(L"Zolta Installer", u"Cancel the installation?", IDNO), u"Cancel the installation?");
  ASSERT_TRUE(WaitForText(wizard, u"Install Complete"));
  ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
}

// The uninstall asks in its own words; a yes leaves the product installed as it was, for a later uninstall.
TEST_F(CancelDuringRun, ACancelledUninstallLeavesTheProductInstalled) {
  Launch(Compile(), u"/quiet");
  ASSERT_EQ(first->Wait(), 0u);
  {
    const HeldRun held({u"Removing Program Groups..."});
    Launch(installPath + u"\\Uninstall.EXE");
    EXPECT_NE(AnswerBox(L"Zolta Installer", u"is currently installed", IDYES).find(u"Do you wish to uninstall"),
              String::npos);
    const HWND wizard = WizardWindow(String(kApp) + u" Uninstallation");
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(WaitForWindow([&] { return ChildStartingWith(wizard, u"Removing Program Groups..."); },
                            std::chrono::seconds(60)),
              nullptr);
    PostMessageW(wizard, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(AnswerBox(L"Zolta Installer", u"Cancel the uninstallation?", IDYES), u"Cancel the uninstallation?");
    held.Release();
    ASSERT_TRUE(WaitForText(wizard, u"Uninstall Cancelled"));
    EXPECT_TRUE(ChildWithText(wizard, u"The uninstallation of " + String(kApp) + u" was cancelled: " + kApp +
                                          u" stays installed.\r\rSetup Cancelled Due To User Request\r\rTo exit the "
                                          u"uninstaller, click on close.\r"));
    const std::string log = ReadWholeFile(TemporaryFolder() + u"ZoltaTestApp.key Uninstall.log");
    EXPECT_NE(log.find("  Cancelled by the user\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  Uninstall cancelled (exit code 1602).\r\n"), std::string::npos) << log;
    ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard, 1602));
  }
  EXPECT_EQ(ReadWholeFile(installPath + u"\\Readme.txt").size(), 11358u);
  EXPECT_TRUE(Exists(installPath + u"\\Uninstall.EXE"));
  EXPECT_TRUE(Exists(desktopLink));
  EXPECT_TRUE(Exists(groupFolder + u"\\Readme.lnk"));
  EXPECT_EQ(RegistryKey::Open(HKEY_CLASSES_ROOT, u".ztst", KEY_READ).GetString(u""), u"ZoltaTestFile");
  EXPECT_TRUE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
  EXPECT_TRUE(Exists(record));

  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
  EXPECT_FALSE(Exists(installPath + u"\\Readme.txt"));
  EXPECT_FALSE(Exists(desktopLink));
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, entry, KEY_READ).IsOpen());
}

}  // namespace
}  // namespace zi
