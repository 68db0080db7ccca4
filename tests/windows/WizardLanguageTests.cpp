// WizardLanguageTests.cpp — the wizard made in this process in every language the installer speaks, page by page:
// no static, button or check box cuts its text, every control stays inside the window, and the page text ends
// above the page's controls. Arabic mirrors the window. With ZI_SCREENSHOTS set, every page is saved to look at.
#include <gtest/gtest.h>

#include "common/core/project/BundleLayout.h"
#include "common/win/Dpi.h"
#include "install/core/texts/InstallerTexts.h"
#include "install/win/DriveSpace.h"
#include "install/win/wizard/WizardWindow.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TextFit.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

// Screen coordinates are not mirrored, so left stays below right for a control in a right-to-left
// window too.
RECT ScreenRect(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return r;
}

bool IsOnPage(HWND control) { return IsWindowVisible(control) && test::OnScreen(control); }

// The visible controls of the page, pictures and the two big labels apart.
std::vector<HWND> PageControls(HWND window, HWND title, HWND text) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The class is checked as well as the style, because the same low style bits mean something
    // else for a button.
    const bool picture =
        test::ClassName(c) == u"Static" && (GetWindowLongPtrW(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
    if (c != title && c != text && !picture && IsOnPage(c)) controls.push_back(c);
  }
  return controls;
}

// Where the page text's last line ends on the screen, its trailing blank lines left out.
LONG TextBottom(HWND text) {
  // Only carriage returns are taken off the end, so blank lines between paragraphs still count
  // towards the height.
  String shown = test::WindowText(text);
  while (!shown.empty() && shown.back() == u'\r') shown.pop_back();
  RECT client{};
  GetClientRect(text, &client);
  const HDC dc = GetDC(text);
  // A fresh device context holds the system font; without the control's own font the measured
  // height would be wrong.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
  RECT r{0, 0, client.right, 0};
  // DT_CALCRECT draws nothing: it keeps the client width, wraps the words to it and moves the
  // bottom down to fit. With the control's top at 200 and a measured height of 48, the text ends
  // at 248.
  DrawTextW(dc, W(shown), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  return ScreenRect(text).top + r.bottom;
}

class QuietPrompts : public Prompts {
 public:
  // The answer to every question. It stays no until the uninstall part of the test sets it.
  bool yes = false;
  void Show(MessageKind, const String&) override {}
  bool AskYesNo(const String&) override { return yes; }
  bool ChooseFolder(const String&, String&) override { return false; }
};

class WizardLanguages : public ::testing::TestWithParam<Language> {
 protected:
  test::WinTempFolder temp;
  InstallerRecords records;
  RunFlags flags;
  QuietPrompts prompts;
  // Read by the first service at the moment it is called, so setting it between two wizards
  // changes what the next one finds. Empty means no product is installed.
  std::optional<InstalledProduct> installed;
  // The wizard now under test. The run callback checks its page through this member, so it has to
  // be set before a run starts.
  HWND window = nullptr;
  std::vector<std::string> pagesSeen;
  WizardServices services{[this] { return installed; },
                          [this](bool install, const String&, RunView& page) {
                            // The run copies no files. It puts a long path in the status line and
                            // checks the progress page from inside the callback, because the page
                            // is gone once the run is finished and control is back in the test.
                            page.Status(Text(TextId::InstallingFile, {u"C:\\Program Files\\Zolta\\Readme.txt"}));
                            page.Progress(600);
                            ExpectPageWhole(install ? "4-progress" : "7-uninstall-progress");
                            page.Finished(true);
                          },
                          [] {},
                          &QueryDriveSpace,
                          prompts,
                          {},
                          false,
                          WizardScopeChoice{InstallScope::AllUsers,
                                            [](InstallScope) {
                                              // The same folder is given for whichever scope is
                                              // asked about.
                                              return ScopePlaces{u"C:\\Program Files\\Zolta", {}, false};
                                            },
                                            [] {}}};

  void SetUp() override {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    // Looked up at run time, so the program still loads where user32.dll lacks the function. The
    // value -4 is the per-monitor aware (version 2) context, and it must be set before the first
    // window exists.
    const auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set) set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    // Loading this library registers the rich edit class that the licence box needs.
    LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Set before any wizard is made, and before the test asks Text for the wording it expects.
    UseLanguage(GetParam());
    records.Application.ApplicationName = u"Zolta Test Application";
    records.Application.PathName = u"Zolta Test Application";
    records.AppicationSize = 7;
    records.HasLicence = true;
    records.Options.MainProgram = u"Zolta.exe";
    // Goes with HasLicence above: the licence page needs a file to show.
    test::WriteBytes(temp.Path() + kBundledLicence, "{\\rtf1\\ansi {\\b Licence} of the Zolta test application.}");
  }
  // The language outlives the fixture, so later tests would otherwise run in this one.
  void TearDown() override { UseLanguage(Language::English); }

  std::string Name(const char* page) const { return "wizard-" + ToUtf8(CodeOf(GetParam())) + "-" + page; }

  void ExpectPageWhole(const char* page) {
    test::PumpMessages();
    // Noted before the checks, so the list at the end of the test shows which pages were reached,
    // whatever their result.
    pagesSeen.push_back(page);
    const std::string where = Name(page);
    const int dpi = DpiOf(window);
    const std::vector<test::CutText> cut = test::CutTexts(window, dpi);
    EXPECT_TRUE(cut.empty()) << where << " at " << dpi << " DPI:\n" << test::Describe(cut);
    RECT client{};
    GetClientRect(window, &client);
    // The rectangle is passed as two points; with a count of 2, Windows swaps left and right for a
    // mirrored window, and left stays the smaller.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // A control's id is 100 plus its value in the Control enumeration.
    const HWND title = GetDlgItem(window, 100 + static_cast<int>(Control::TitleLabel));
    const HWND text = GetDlgItem(window, 100 + static_cast<int>(Control::TextLabel));
    const LONG textBottom = TextBottom(text);
    for (const HWND c : PageControls(window, title, text)) {
      const RECT r = ScreenRect(c);
      EXPECT_TRUE(r.left >= client.left && r.right <= client.right && r.bottom <= client.bottom)
          << where << ": \"" << ToUtf8(test::WindowText(c)) << "\" leaves the window";
      // Only what stands below the text's top can be covered by it; the licence box stands in its blank lines.
      if (r.top > ScreenRect(text).top) {
        // The measured end of the text counts, not the label's own rectangle, which may be taller.
        // With the text ending at 180, a control at 180 passes and one at 170 fails.
        EXPECT_LE(textBottom, r.top) << where << ": the page text runs under \"" << ToUtf8(test::WindowText(c)) << "\"";
      }
    }
    test::ScreenshotIfAsked(window, FromUtf8(Name(page)));
  }

  HWND Start(WizardWindow& wizard) {
    EXPECT_TRUE(wizard.Create(GetModuleHandleW(nullptr)));
    ShowWindow(wizard.Handle(), SW_SHOWNORMAL);
    test::PumpMessages();
    return wizard.Handle();
  }
  // Buttons are found by id because their captions change with the language. SendMessage returns
  // only when the click has been handled.
  void Press(Control control) { SendMessageW(GetDlgItem(window, 100 + static_cast<int>(control)), BM_CLICK, 0, 0); }
};

TEST_P(WizardLanguages, EveryPageShowsItsTextWholeInsideTheWindow) {
  WizardWindow wizard(records, flags, services, {temp.Path(), u"C:\\Program Files\\"});
  window = Start(wizard);
  ASSERT_NE(window, nullptr);
  // Compared for equality, so a mirrored window in a left-to-right language fails as well.
  const bool mirrored = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  EXPECT_EQ(mirrored, IsRightToLeft(GetParam()));
  EXPECT_EQ(test::WindowText(window), Text(TextId::InstallationCaption, {u"Zolta Test Application"}));
  EXPECT_TRUE(test::ChildWithText(window, Text(TextId::WelcomeTitle)));

  ExpectPageWhole("1-welcome");
  Press(Control::OptionsButton);
  ExpectPageWhole("2-location");
  // The install button is pressed from the welcome page, so the test goes back there first.
  Press(Control::BackButton);
  Press(Control::InstallButton);
  ExpectPageWhole("3-licence");
  // BM_SETCHECK sends the parent no click notification, so the wizard has to read the box's state
  // when Proceed is pressed.
  SendMessageW(GetDlgItem(window, 100 + static_cast<int>(Control::AgreementBox)), BM_SETCHECK, BST_CHECKED, 0);
  Press(Control::ProceedButton);
  ExpectPageWhole("5-complete");
  DestroyWindow(window);

  records.SupportFilesMissing = true;
  records.ErrorMessage = Text(TextId::MissingSupportFiles);
  WizardWindow failed(records, flags, services, {temp.Path(), u"C:\\Program Files\\"});
  window = Start(failed);
  ExpectPageWhole("6-failed");
  DestroyWindow(window);

  // Cleared again, or the third wizard would still be told that support files are missing.
  records.SupportFilesMissing = false;
  // A product with default fields is enough: the optional now holds a value.
  installed = InstalledProduct{};
  prompts.yes = true;
  WizardWindow uninstall(records, flags, services, {temp.Path(), u"C:\\Program Files\\"});
  window = Start(uninstall);
  // No button is pressed for the uninstall; handling the messages brings it to its last page.
  test::PumpMessages();
  ExpectPageWhole("8-uninstall-complete");
  DestroyWindow(window);
  test::PumpMessages();
  // Pages 4 and 7 are checked only inside the run callback. If a run never started, their checks
  // would be skipped without a failure, and this comparison catches that.
  EXPECT_EQ(pagesSeen, (std::vector<std::string>{"1-welcome", "2-location", "3-licence", "4-progress", "5-complete",
                                                 "6-failed", "7-uninstall-progress", "8-uninstall-complete"}));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WizardLanguages, ::testing::ValuesIn(Languages().begin(), Languages().end()),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           std::string code = ToUtf8(CodeOf(param.param));
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so a code such as pt-BR would become ptBR.
                           std::erase(code, '-');
                           return code;
                         });

}  // namespace
}  // namespace zi
