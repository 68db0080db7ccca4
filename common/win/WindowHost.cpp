// WindowHost.cpp — window class registration, creation and the message loop.
#include "common/win/WindowHost.h"

#include <commctrl.h>

#include "common/win/WindowPlacement.h"

namespace zi {

HWND CreateFixedWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* caption, int clientWidth,
                       int clientHeight, HBRUSH background, WNDPROC procedure, void* owner, DWORD exStyle) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = background;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.lpszClassName = className;
  if (!RegisterClassExW(&windowClass)) return nullptr;

  const RECT r = CentredWindowRect(clientWidth, clientHeight, kFixedDialogStyle, exStyle);
  return CreateWindowExW(exStyle, className, caption, kFixedDialogStyle, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, instance, owner);
}

void InitialiseCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

int RunMessageLoop(HWND keyboardNavigation) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (keyboardNavigation && IsDialogMessageW(keyboardNavigation, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace zi
