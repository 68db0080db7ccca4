// BuilderRun.h — one running Builder.exe and the ways an author works its window, for the end-to-end tests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "builder/core/GeneralOptions.h"
#include "builder/win/window/OptionsStrip.h"
#include "builder/win/window/ProjectPages.h"
#include "builder/win/window/PublishGrid.h"
#include "builder/win/window/ReportPage.h"
#include "common/win/Dpi.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WindowDriver.h"

namespace zi::test {

// The top-level window of a process with the given class.
inline HWND WindowOfProcess(DWORD process, const wchar_t* className) {
  return WaitForWindow([&]() -> HWND {
    for (const HWND w : TopLevelWindows(process)) {
      if (ClassName(w) == FromW(className)) return w;
    }
    return nullptr;
  });
}

// One running Builder.exe and the ways an author works its window.
class BuilderRun {
 public:
  BuilderRun(const String& exe, const String& argument) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    String line = u"\"" + exe + u"\"";
    if (!argument.empty()) line += u" \"" + argument + u"\"";
    CreateProcessPatiently(exe, line, false, startup, info_);
  }
  ~BuilderRun() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  BuilderRun(const BuilderRun&) = delete;
  BuilderRun& operator=(const BuilderRun&) = delete;

  DWORD Process() const { return info_.dwProcessId; }
  HWND Window() {
    if (!window_) window_ = WindowOfProcess(info_.dwProcessId, L"TForm1");
    return window_;
  }
  HWND Item(int id) { return GetDlgItem(Window(), id); }
  String Text(int id) { return ControlText(Item(id)); }
  String Title() { return WindowText(Window()); }
  String CountsShown() { return Text(ReportPage::kCountsId); }
  String Verdict() { return Text(ProjectPages::kDescriptionId + ProjectInformationPage); }

  // Typing into a box: the box reports the change as the keyboard would.
  // A combo box's own text is typed key by key into the edit box inside it, which tells the combo box.
  void Type(int id, const String& text) {
    const HWND box = Item(id);
    if (ClassName(box) != u"ComboBox") {
      SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(text)));
      return;
    }
    const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    for (const char16_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
  }
  // A press that opens no message box; one that does would not return until the box is answered.
  void Press(int id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(Item(id), BM_CLICK, 0, 0, SMTO_NORMAL, 10'000, &ignored);
  }
  // Chooses a row of the publish details with the keyboard and opens its editor with F2.
  void EditRow(int row) {
    SelectRow(PublishGrid::kGridId, row);
    SendMessageW(Item(PublishGrid::kGridId), WM_KEYDOWN, VK_F2, 0);
  }
  // A value box of the publish details, laid over the grid's row being edited.
  void TypeValue(const String& text) {
    SendMessageW(GetDlgItem(Item(PublishGrid::kGridId), PublishGrid::kEditId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(W(text)));
  }
  void PressLater(int id) { PostMessageW(Item(id), BM_CLICK, 0, 0); }
  // A click on a command of the General Options column, on its picture, title or subtitle.
  void Command(GeneralCommand command, CommandElement element = CommandElement::Title) {
    const HWND button = Item(OptionsStrip::kFirstId + static_cast<int>(command));
    constexpr POINT kElementPoints[] = {{18, 18}, {60, 10}, {60, 25}};  // at 96 DPI, inside the button
    const POINT at = kElementPoints[static_cast<size_t>(element)];
    const int dpi = DpiOf(button);
    const LPARAM point = MAKELPARAM(Scaled(static_cast<int>(at.x), dpi), Scaled(static_cast<int>(at.y), dpi));
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(button, WM_LBUTTONUP, 0, point);
  }
  // The tab control moves one page per arrow key, as the keyboard does.
  void GoToPage(int page) {
    const HWND tab = Item(ProjectPages::kTabId);
    int current = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
    while (current != page) {
      SendMessageW(tab, WM_KEYDOWN, current < page ? VK_RIGHT : VK_LEFT, 0);
      const int next = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
      if (next == current) break;
      current = next;
    }
  }
  // Picks the entry of a drop-down list, which tells its window as a pick by the author does.
  bool Pick(int id, const String& entry) {
    const HWND combo = Item(id);
    const auto index =
        SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(W(entry)));
    if (index < 0) return false;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
  }
  // Selects a row of a list with the keyboard: Home, then Down.
  void SelectRow(int listId, int row) {
    const HWND list = Item(listId);
    SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    for (int r = 0; r < row; ++r) SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  }
  // Opens the item menu over a list (as Shift+F10 does) and chooses its entry.
  void ChooseFromMenu(int listId, int entry) {
    PostMessageW(Item(listId), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(listId)), MAKELPARAM(-1, -1));
    const HWND menu = FindTopLevel(
        L"#32768", [](const String&) { return true; }, std::chrono::seconds(10));
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i <= entry; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    WaitForWindow([menu] { return IsWindowVisible(menu) ? nullptr : menu; });
  }

  bool Ended(DWORD milliseconds = 30'000) { return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0; }

 private:
  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
};

}  // namespace zi::test
