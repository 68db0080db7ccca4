// WindowDriver.h — finds and works real windows of other processes, for the end-to-end tests.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "common/core/AccessKey.h"
#include "tests/support/WinTestSupport.h"

namespace zi::test {

// A visible top-level window of the given class whose caption satisfies match, from any process.
template <class Match>
HWND FindTopLevel(const wchar_t* className, Match match, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
  return WaitForWindow(
      [&]() -> HWND {
        struct Query {
          const wchar_t* cls;
          Match* match;
          HWND found;
        } q{className, &match, nullptr};
        EnumWindows(
            [](HWND w, LPARAM data) -> BOOL {
              auto* query = reinterpret_cast<Query*>(data);
              if (!IsWindowVisible(w) || ClassName(w) != FromW(query->cls) || !(*query->match)(WindowText(w)))
                return TRUE;
              query->found = w;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&q));
        return q.found;
      },
      timeout);
}

// Lets this thread's windows run their posted and timer messages for a moment (passes of 10 ms).
inline void PumpMessages(int passes = 20) {
  for (int i = 0; i < passes; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// A control's text as the control itself holds it (an edit box of another process included).
inline String ControlText(HWND control) {
  wchar_t text[2048] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &ignored);
  return FromW(text);
}

// The control of the window's thread that has the keyboard focus.
inline HWND FocusedControl(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Waits until the focused control of the window shows this caption (access key aside).
inline bool WaitForFocusOn(HWND window, const String& caption) {
  return WaitForWindow(
             [&]() -> HWND {
               const HWND focus = FocusedControl(window);
               return focus && ShownCaption(ControlText(focus)) == caption ? focus : nullptr;
             },
             std::chrono::seconds(20)) != nullptr;
}

// One key pressed and released as the keyboard sends it, to the control of the window's thread that has the
// focus; the program's own message loop then does with it what it does with typing.
inline void PressKey(HWND window, WORD key) {
  const HWND focus = FocusedControl(window);
  const HWND target = focus ? focus : window;
  const auto scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
  if (key == VK_SPACE) PostMessageW(target, WM_CHAR, L' ', 1 | scan);
  PostMessageW(target, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// Keys pressed together on the real keyboard (modifiers first) into the window, brought to the front.
inline void PressChord(HWND window, std::initializer_list<WORD> keys) {
  SetForegroundWindow(window);
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    inputs.push_back(in);
  }
  for (auto key = keys.end(); key != keys.begin();) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *--key;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Characters typed on the real keyboard into the window, brought to the front.
inline void TypeKeys(HWND window, const String& text) {
  SetForegroundWindow(window);
  std::vector<INPUT> inputs;
  for (const char16_t c : text) {
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(in);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The child control whose text is exactly text, or shows as text once its access key is taken out;
// null when there is none.
inline HWND ChildWithText(HWND parent, const String& text) {
  struct Query {
    const String* text;
    HWND found;
  } q{&text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM data) -> BOOL {
        auto* query = reinterpret_cast<Query*>(data);
        const String shown = WindowText(w);
        if (shown != *query->text && ShownCaption(shown) != *query->text) return TRUE;
        query->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&q));
  return q.found;
}

// The longest text among a window's children: a message box's message.
inline String LongestChildText(HWND parent) {
  String longest;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM data) -> BOOL {
        const String t = WindowText(w);
        auto* best = reinterpret_cast<String*>(data);
        if (t.size() > best->size()) *best = t;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&longest));
  return longest;
}

// True while the control lies on the window's client area (pages hide controls by moving them off it).
inline bool OnScreen(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT p{r.left, r.top};
  ScreenToClient(GetParent(control), &p);
  return p.x >= 0 && IsWindowVisible(control);
}

// Waits until the window shows a control with this text on its client area.
inline bool WaitForText(HWND window, const String& text,
                        std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
  return WaitForWindow(
             [&]() -> HWND {
               const HWND c = ChildWithText(window, text);
               return c && OnScreen(c) ? c : nullptr;
             },
             timeout) != nullptr;
}

// Clicks the button with this caption without waiting for what the click starts.
inline bool Click(HWND window, const String& caption) {
  const HWND button = ChildWithText(window, caption);
  if (!button || !IsWindowEnabled(button)) return false;
  PostMessageW(button, BM_CLICK, 0, 0);
  return true;
}

inline DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

// Waits for a process to end; its exit code, or STILL_ACTIVE.
inline DWORD WaitForProcessEnd(DWORD processId, DWORD milliseconds = 60'000) {
  const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return 0;
  WaitForSingleObject(process, milliseconds);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

// Answers the next message box with this title whose message contains part; returns its message.
inline String AnswerBox(const wchar_t* title, const String& part, int button) {
  const HWND box = FindTopLevel(L"#32770", [&](const String& caption) { return caption == FromW(title); });
  if (!box) return u"(no message box)";
  const String message = LongestChildText(box);
  if (message.find(part) == String::npos) return message;
  PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
  WaitForWindow([box] { return IsWindow(box) ? nullptr : box; });
  return message;
}

}  // namespace zi::test
