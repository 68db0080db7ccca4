// WindowDpiTests.cpp — both windows made in this process at the screen's DPI (the test runs once each at 96, 144
// and 192 DPI, in a fresh prefix): on every page no static, button or check box cuts its text, and a DPI change
// lays the window out again. With ZI_SCREENSHOTS set, every page is saved to look at.
#include <gtest/gtest.h>

#include "builder/win/window/MainWindow.h"
#include "builder/win/window/ProjectPages.h"
#include "builder/win/window/PublishGrid.h"
#include "common/core/FileStream.h"
#include "common/core/project/BundleLayout.h"
#include "common/win/Dpi.h"
#include "install/win/DriveSpace.h"
#include "install/win/wizard/WizardWindow.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TextFit.h"
#include "tests/support/WindowDriver.h"

namespace zi {
namespace {

// As the programs' manifests ask: per-monitor aware (version 2), before any window exists.
void BecomePerMonitorAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (set) set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

// Nothing cut on the page now shown; the page saved as a picture when asked.
void ExpectPageWhole(HWND window, const char* page) {
  test::PumpMessages();
  const int dpi = DpiOf(window);
  const std::vector<test::CutText> cut = test::CutTexts(window, dpi);
  EXPECT_TRUE(cut.empty()) << page << " at " << dpi << " DPI:\n" << test::Describe(cut);
  std::string name = page;
  name.append("-").append(std::to_string(dpi));
  test::ScreenshotIfAsked(window, FromUtf8(name));
}

int FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

class WindowDpi : public ::testing::Test {
 protected:
  void SetUp() override { BecomePerMonitorAware(); }
};

TEST_F(WindowDpi, EveryBuilderPageShowsItsTextWholeAndFollowsADpiChange) {
  MainWindow builder(u"");
  ASSERT_TRUE(builder.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL));
  const HWND window = builder.Handle();
  const int dpi = DpiOf(window);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Scaled(802, dpi));
  EXPECT_EQ(client.bottom, Scaled(560, dpi));
  EXPECT_EQ(FontHeight(GetDlgItem(window, ProjectPages::kTabId)), Scaled(11, dpi));

  const HWND tabs = GetDlgItem(window, ProjectPages::kTabId);
  const char* pages[] = {"builder-0-details",       "builder-1-file-explorer",  "builder-2-features",
                         "builder-3-desktop-icons", "builder-4-program-groups", "builder-5-associations",
                         "builder-6-report"};
  for (int page = 0; page < kPageCount; ++page) {
    if (page > 0) SendMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), page);
    ExpectPageWhole(window, pages[page]);
  }
  // The publish grid's keys are not cut to "URL Update Informat...".
  const HWND grid = GetDlgItem(window, PublishGrid::kGridId);
  const auto longest = SendMessageW(grid, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"URL Update Information"));
  EXPECT_GE(SendMessageW(grid, LVM_GETCOLUMNWIDTH, 0, 0), longest + Scaled(8, dpi));

  // The tab control, above the pages in the tab order, never paints over their controls: the Add buttons
  // of the item pages lie outside its window region.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(tabs, region), ERROR);
  RECT tabRect{};
  GetWindowRect(tabs, &tabRect);
  for (const ItemList list : kItemLists) {
    RECT add{};
    GetWindowRect(GetDlgItem(window, ItemPages::ButtonId(list)), &add);
    EXPECT_FALSE(
        PtInRegion(region, (add.left + add.right) / 2 - tabRect.left, (add.top + add.bottom) / 2 - tabRect.top));
  }
  DeleteObject(region);

  // Moved to a screen of another DPI: the frame, the fonts and every place follow.
  const int moved = dpi == 96 ? 144 : 96;
  RECT suggested{};
  GetWindowRect(window, &suggested);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(moved, moved), reinterpret_cast<LPARAM>(&suggested));
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Scaled(802, moved));
  EXPECT_EQ(client.bottom, Scaled(560, moved));
  EXPECT_EQ(FontHeight(tabs), Scaled(11, moved));
  RECT first{};
  GetWindowRect(GetDlgItem(window, ProjectPages::kTabId), &first);
  EXPECT_EQ(first.right - first.left, Scaled(Box{217, 94, 561, 417}, moved).Width);
  std::vector<test::CutText> cut = test::CutTexts(window, moved);
  EXPECT_TRUE(cut.empty()) << test::Describe(cut);
  DestroyWindow(window);
  test::PumpMessages();
}

class QuietPrompts : public Prompts {
 public:
  void Show(MessageKind, const String&) override {}
  bool AskYesNo(const String&) override { return false; }
  bool ChooseFolder(const String&, String&) override { return false; }
};

// The wizard's every page, with a licence and the default location below Program Files.
class WizardPages : public WindowDpi {
 protected:
  test::WinTempFolder temp;
  InstallerRecords records;
  RunFlags flags;
  QuietPrompts prompts;
  bool progressSeen = false;
  WizardServices services{[] { return std::optional<InstalledProduct>{}; },
                          [this](bool, const String&, RunView& page) {
                            page.Status(u"Extracting Readme.txt");
                            page.Progress(600);
                            ExpectPageWhole(window, "wizard-4-progress");
                            progressSeen = true;
                            page.Finished(true);
                          },
                          [] {},
                          &QueryDriveSpace,
                          prompts,
                          {}};
  HWND window = nullptr;

  void SetUp() override {
    WindowDpi::SetUp();
    LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);  // the licence box, as the installer
    records.Application.ApplicationName = u"Zolta Test Application";
    records.Application.PathName = u"Zolta Test Application";
    records.AppicationSize = 7;
    records.ErrorMessage = u"No Errors Were Found";
    records.HasLicence = true;
    records.Options.MainProgram = u"Zolta.exe";  // the complete page offers to start it
    test::WriteBytes(temp.Path() + kBundledLicence, "{\\rtf1\\ansi {\\b Licence} of the Zolta test application.}");
  }

  HWND Start(WizardWindow& wizard) {
    EXPECT_TRUE(wizard.Create(GetModuleHandleW(nullptr)));
    ShowWindow(wizard.Handle(), SW_SHOWNORMAL);
    test::PumpMessages();  // the start decision's timer
    return wizard.Handle();
  }
  void Press(const char16_t* caption) {
    const HWND button = test::ChildWithText(window, caption);
    ASSERT_NE(button, nullptr) << ToUtf8(caption);
    SendMessageW(button, BM_CLICK, 0, 0);
  }
};

TEST_F(WizardPages, EveryWizardPageShowsItsTextWhole) {
  wchar_t folder[MAX_PATH] = {};
  GetEnvironmentVariableW(L"ProgramFiles", folder, MAX_PATH);
  lstrcatW(folder, L"\\");
  const String programFiles = FromW(folder);
  WizardWindow wizard(records, flags, services, {temp.Path(), programFiles});
  window = Start(wizard);
  ASSERT_NE(window, nullptr);
  const int dpi = DpiOf(window);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Scaled(634, dpi));
  EXPECT_EQ(client.bottom, Scaled(452, dpi));

  ExpectPageWhole(window, "wizard-1-welcome");
  Press(u"Install Options");
  ExpectPageWhole(window, "wizard-2-location");
  // The figures stand on their captions' line.
  RECT captions{}, figures{};
  GetWindowRect(test::ChildWithText(window, LocationCaptions()), &captions);
  GetWindowRect(FindWindowExW(window, test::ChildWithText(window, kLocationColons), L"Static", nullptr), &figures);
  EXPECT_EQ(captions.top, figures.top);
  Press(u"Back");
  Press(u"Install Software");
  ExpectPageWhole(window, "wizard-3-licence");
  SendMessageW(test::ChildWithText(window, u"I accept the terms and conditions"), BM_SETCHECK, BST_CHECKED, 0);
  Press(u"Proceed");
  EXPECT_TRUE(progressSeen);
  ExpectPageWhole(window, "wizard-5-complete");
  const HWND start = test::ChildWithText(window, u"Start Zolta Test Application");
  EXPECT_TRUE(start && test::OnScreen(start));
  DestroyWindow(window);

  records.SupportFilesMissing = true;
  records.ErrorMessage = u"Missing Support Files";
  WizardWindow failed(records, flags, services, {temp.Path(), programFiles});
  window = Start(failed);
  ExpectPageWhole(window, "wizard-6-failed");
  DestroyWindow(window);
  test::PumpMessages();
}

}  // namespace
}  // namespace zi
