// WizardAccessibilityTests.cpp — the installer's wizard read as a screen reader reads it, through the controls'
// accessible objects from this process: each page's controls by name and role, the decoration not read, and the
// run's stage announced as it changes.
#include <gtest/gtest.h>

#include <richedit.h>

#include "install/core/wizard/LocationPage.h"
#include "tests/support/HeldRun.h"
#include "tests/support/InstallerHarness.h"
#include "tests/support/ScreenReader.h"

namespace zi {
namespace {

using namespace test;

constexpr long kSystemRole = 0;  // the system's own role, which Wine gives as a plain client area

struct Expected {
  const char16_t* Shows;  // the control's text, by which it is found; null for the one shown control of its class
  const wchar_t* ClassName;
  const char16_t* Name;
  long Role;
};

// The window's child of that class whose text is shows.
HWND Find(HWND wizard, const Expected& control) {
  for (HWND child = FindWindowExW(wizard, nullptr, control.ClassName, nullptr); child;
       child = FindWindowExW(wizard, child, control.ClassName, nullptr)) {
    if ((!control.Shows || ControlText(child) == control.Shows) && OnScreen(child)) return child;
  }
  return nullptr;
}

void ExpectRead(HWND wizard, const std::vector<Expected>& page) {
  for (const Expected& control : page) {
    const HWND found = WaitForWindow([&] { return Find(wizard, control); }, std::chrono::seconds(20));
    ASSERT_NE(found, nullptr) << ToUtf8(control.Name);
    const Reading read = ReadAloud(found);
    EXPECT_EQ(read.Name, control.Name);
    if (control.Role != kSystemRole) {
      EXPECT_EQ(read.Role, control.Role) << ToUtf8(control.Name);
    }
    EXPECT_TRUE(IsReadOut(read)) << ToUtf8(control.Name);
  }
}

// The bitmap statics shown: the product's logo, read by the product's name, and the side picture, not read.
void ExpectPictures(HWND wizard) {
  std::vector<Reading> pictures;
  for (HWND child = FindWindowExW(wizard, nullptr, L"Static", nullptr); child;
       child = FindWindowExW(wizard, child, L"Static", nullptr)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP && OnScreen(child)) {
      pictures.push_back(ReadAloud(child));
    }
  }
  ASSERT_EQ(pictures.size(), 2u);
  const auto logo = std::find_if(pictures.begin(), pictures.end(), [](const Reading& r) { return IsReadOut(r); });
  ASSERT_NE(logo, pictures.end());
  EXPECT_EQ(logo->Name, kApp);
  EXPECT_EQ(logo->Role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](const Reading& r) { return IsReadOut(r); }), 1);
}

// The names that screen readers are told have changed, as they arrive from the wizard's process.
class NameChanges {
 public:
  explicit NameChanges(DWORD process)
      : hook_(SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, &Heard, process, 0,
                              WINEVENT_OUTOFCONTEXT)) {
    heard_.clear();
  }
  ~NameChanges() { UnhookWinEvent(hook_); }
  void Forget() { heard_.clear(); }
  NameChanges(const NameChanges&) = delete;
  NameChanges& operator=(const NameChanges&) = delete;

  // Waits, handling this thread's messages, until the control's name is announced with this text.
  bool WaitFor(HWND control, const String& name) {
    return WaitForWindow(
               [&]() -> HWND {
                 MSG message;
                 while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                 const bool announced = std::find(heard_.begin(), heard_.end(), control) != heard_.end();
                 return announced && ReadAloud(control).Name == name ? control : nullptr;
               },
               std::chrono::seconds(30)) != nullptr;
  }

 private:
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_CLIENT) heard_.push_back(control);
  }

  static inline std::vector<HWND> heard_;
  HWINEVENTHOOK hook_;
};

class WizardAccessibility : public InstallerEndToEnd {};

TEST_F(WizardAccessibility, AScreenReaderReadsEachPageAndHearsTheStageAsTheRunGoesOn) {
  const HeldRun held({u"Preparing To Install...", u"Installing File : "});
  HWND wizard = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartInstaller(u"Welcome", wizard));
  ExpectRead(wizard, {{u"Welcome", L"Static", u"Welcome", kSystemRole},
                      {u"&Install Software", L"Button", u"Install Software", kSystemRole},
                      {u"E&xit Installer", L"Button", u"Exit Installer", kSystemRole}});
  ExpectPictures(wizard);

  ASSERT_TRUE(Click(wizard, u"Install Options"));
  ASSERT_TRUE(WaitForText(wizard, u"Software Install Location"));
  ExpectRead(wizard, {{installPath.c_str(), L"Edit", u"Software Install Location", ROLE_SYSTEM_TEXT},
                      {u"&Browse", L"Button", u"Browse", kSystemRole}});
  const HWND colons = ChildWithText(wizard, kLocationColons);
  const Reading figures = ReadAloud(GetWindow(colons, GW_HWNDNEXT));
  EXPECT_TRUE(figures.Name.starts_with(u"Total Disk Space: ")) << ToUtf8(figures.Name);
  EXPECT_NE(figures.Name.find(u", Space After Installation: "), String::npos) << ToUtf8(figures.Name);
  EXPECT_FALSE(IsReadOut(ReadAloud(colons))) << "read with the figures";
  EXPECT_FALSE(IsReadOut(ReadAloud(ChildWithText(wizard, LocationCaptions())))) << "read with the figures";
  ASSERT_TRUE(Click(wizard, u"Back"));

  ASSERT_TRUE(WaitForText(wizard, u"Welcome"));
  ASSERT_TRUE(Click(wizard, u"Install Software"));
  ASSERT_TRUE(WaitForText(wizard, u"Licence Agreement"));
  ExpectRead(wizard,
             {{nullptr, MSFTEDIT_CLASS, u"Licence Agreement", ROLE_SYSTEM_TEXT},
              {u"I accept the &terms and conditions", L"Button", u"I accept the terms and conditions", kSystemRole}});

  // The progress bar is named after the stage, which is announced at each change.
  SendMessageW(ChildWithText(wizard, u"I accept the terms and conditions"), BM_SETCHECK, BST_CHECKED, 0);
  NameChanges changes(ProcessOf(wizard));
  ASSERT_TRUE(Click(wizard, u"Proceed"));
  const HWND bar = FindWindowExW(wizard, nullptr, PROGRESS_CLASSW, nullptr);
  EXPECT_TRUE(changes.WaitFor(bar, u"Preparing To Install..."));
  EXPECT_EQ(ReadAloud(bar).Role, ROLE_SYSTEM_PROGRESSBAR);
  const HWND status = ChildWithText(wizard, u"Preparing To Install...");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(ReadAloud(status).Name, u"Preparing To Install...");
  changes.Forget();
  held.Release();
  ASSERT_TRUE(WaitForWindow(
      [&]() -> HWND { return ControlText(status).starts_with(u"Installing File : ") ? status : nullptr; }));
  const String stage = ControlText(status);
  EXPECT_TRUE(changes.WaitFor(bar, stage)) << ToUtf8(stage);
  EXPECT_TRUE(changes.WaitFor(status, stage)) << ToUtf8(stage);
  held.Release();
  ASSERT_TRUE(WaitForText(wizard, u"Install Complete"));
  ASSERT_NO_FATAL_FAILURE(CloseWizard(wizard));
  ASSERT_NO_FATAL_FAILURE(UninstallThroughWizard());
}

}  // namespace
}  // namespace zi
