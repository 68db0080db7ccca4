// ThemeTests.cpp — both windows, made in this process, follow the user's theme as measured on the screen: dark when
// the app theme is dark, from the start and when it changes while they are open, light again when it changes back;
// and in high contrast (run in a prefix whose colours are a high-contrast scheme) only in the system's colours.
// With ZI_SCREENSHOTS set, each window is saved in each theme.
#include <gtest/gtest.h>

#include <sstream>

#include "builder/win/window/MainWindow.h"
#include "builder/win/window/ProjectPages.h"
#include "common/core/project/BundleLayout.h"
#include "common/win/RegistryKey.h"
#include "install/win/DriveSpace.h"
#include "install/win/wizard/WizardWindow.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

constexpr double kDarkAtMost = 0.35, kLightAtLeast = 0.6;

// The user's app theme, as Settings stores it, put back as it was at the end of the test.
class AppTheme {
 public:
  AppTheme() : key_(RegistryKey::Create(HKEY_CURRENT_USER, kPath)), before_(key_.GetDword(kValue)) {}
  ~AppTheme() {
    if (before_)
      key_.SetDword(kValue, *before_);
    else
      key_.DeleteValue(kValue);
  }
  AppTheme(const AppTheme&) = delete;
  AppTheme& operator=(const AppTheme&) = delete;

  // Stored only: windows that are open learn of it from the announcement.
  void Store(bool light) { ASSERT_EQ(key_.SetDword(kValue, light ? 1 : 0), ERROR_SUCCESS); }
  // Announced to every window as Windows does when the user switches.
  static void Announce() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    test::PumpMessages(30);
  }

 private:
  static constexpr char16_t kPath[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  static constexpr char16_t kValue[] = u"AppsUseLightTheme";
  RegistryKey key_;
  std::optional<DWORD> before_;
};

double Luminance(HWND window, const char* screenshot) {
  test::PumpMessages(30);
  test::ScreenshotIfAsked(window, FromUtf8(screenshot));
  return test::MeanLuminance(test::CaptureClient(window));
}

std::string Describe(const std::vector<test::StrayPixel>& stray) {
  std::ostringstream out;
  out << stray.size() << " pixels in colours not of the system, first:";
  for (size_t i = 0; i < std::min<size_t>(stray.size(), 8); ++i) {
    const COLORREF c = stray[i].Colour;
    out << " (" << stray[i].X << "," << stray[i].Y << ") rgb(" << int{GetRValue(c)} << "," << int{GetGValue(c)} << ","
        << int{GetBValue(c)} << ")";
  }
  return out.str();
}

void ExpectOnlySystemColours(HWND window, const char* screenshot) {
  test::PumpMessages(30);
  test::ScreenshotIfAsked(window, FromUtf8(screenshot));
  const std::vector<test::StrayPixel> stray = test::StrayPixels(test::CaptureClient(window), test::SystemColours());
  EXPECT_TRUE(stray.empty()) << screenshot << ": " << Describe(stray);
}

class QuietPrompts : public Prompts {
 public:
  void Show(MessageKind, const String&) override {}
  bool AskYesNo(const String&) override { return false; }
  bool ChooseFolder(const String&, String&) override { return false; }
};

// The wizard with a licence and the default logo, its location below Program Files.
class WizardTheme : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  InstallerRecords records;
  RunFlags flags;
  QuietPrompts prompts;
  WizardServices services{[] { return std::optional<InstalledProduct>{}; },
                          [](bool, const String&, RunView& page) { page.Finished(true); },
                          [] {},
                          &QueryDriveSpace,
                          prompts,
                          {}};
  std::optional<WizardWindow> wizard;

  void SetUp() override {
    LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);  // the licence box, as the installer
    records.Application.ApplicationName = u"Zolta Test Application";
    records.Application.PathName = u"Zolta Test Application";
    records.AppicationSize = 7;
    records.ErrorMessage = u"No Errors Were Found";
    records.HasLicence = true;
    test::WriteBytes(temp.Path() + kBundledLicence, "{\\rtf1\\ansi {\\b Licence} of the Zolta test application.}");
  }
  void TearDown() override {
    if (wizard) DestroyWindow(wizard->Handle());
    test::PumpMessages(30);
  }

  HWND Start() {
    wchar_t folder[MAX_PATH] = {};
    GetEnvironmentVariableW(L"ProgramFiles", folder, MAX_PATH);
    wizard.emplace(records, flags, services, WizardWindowSetup{temp.Path(), FromW(folder) + u"\\"});
    EXPECT_TRUE(wizard->Create(GetModuleHandleW(nullptr)));
    ShowWindow(wizard->Handle(), SW_SHOWNORMAL);
    test::PumpMessages(30);  // the start decision's timer
    return wizard->Handle();
  }
  void Press(const char16_t* caption) {
    const HWND button = test::ChildWithText(wizard->Handle(), caption);
    ASSERT_NE(button, nullptr) << ToUtf8(caption);
    SendMessageW(button, BM_CLICK, 0, 0);
  }
};

TEST_F(WizardTheme, TurnsDarkWhenTheAppThemeTurnsDarkWhileItIsOpen) {
  AppTheme theme;
  theme.Store(true);
  const HWND window = Start();
  ASSERT_NE(window, nullptr);
  EXPECT_GT(Luminance(window, "wizard-light"), kLightAtLeast);

  theme.Store(false);
  AppTheme::Announce();
  EXPECT_LT(Luminance(window, "wizard-dark"), kDarkAtMost);
  Press(u"Install Options");  // the verdict in its dark green
  EXPECT_LT(Luminance(window, "wizard-dark-location"), kDarkAtMost);
}

class BuilderTheme : public ::testing::Test {
 protected:
  std::optional<MainWindow> builder;

  HWND Start() {
    builder.emplace(u"");
    EXPECT_TRUE(builder->Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL));
    return builder->Handle();
  }
  void TearDown() override {
    if (builder) DestroyWindow(builder->Handle());
    test::PumpMessages(30);
  }
};

TEST_F(BuilderTheme, StartsDarkWhenTheAppThemeIsDarkAndTurnsLightWithIt) {
  AppTheme theme;
  theme.Store(false);
  const HWND window = Start();
  ASSERT_NE(window, nullptr);
  EXPECT_LT(Luminance(window, "builder-dark"), kDarkAtMost);

  theme.Store(true);
  AppTheme::Announce();
  EXPECT_GT(Luminance(window, "builder-light"), kLightAtLeast);
}

// Run in a prefix with high contrast on and a scheme whose colours are none of the windows' own
// (scripts/with-high-contrast-prefix.sh).
using HighContrastWizard = WizardTheme;
using HighContrastBuilder = BuilderTheme;

TEST_F(HighContrastWizard, DrawsOnlyInTheSystemsColoursPicturesIncluded) {
  const HWND window = Start();
  ASSERT_NE(window, nullptr);
  ExpectOnlySystemColours(window, "wizard-high-contrast");
  Press(u"Install Options");
  ExpectOnlySystemColours(window, "wizard-high-contrast-location");
}

TEST_F(HighContrastBuilder, DrawsOnlyInTheSystemsColoursPicturesIncluded) {
  const HWND window = Start();
  ASSERT_NE(window, nullptr);
  ExpectOnlySystemColours(window, "builder-high-contrast");
  const HWND tabs = GetDlgItem(window, ProjectPages::kTabId);
  for (int page = 1; page < kPageCount; ++page) SendMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
  ExpectOnlySystemColours(window, "builder-high-contrast-report");  // the report's verdict and row pictures
}

}  // namespace
}  // namespace zi
