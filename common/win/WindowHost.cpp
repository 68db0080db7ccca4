// WindowHost.cpp — window class registration, creation and the message loop.
#include "common/win/WindowHost.h"

#include <commctrl.h>

#include "common/core/DpiLayout.h"
#include "common/win/Dpi.h"
#include "common/win/LabelAccessKeys.h"
#include "common/win/WindowPlacement.h"

namespace zi {

// Creates and resizes a window of fixed client size and runs its messages, giving an ordinary
// window the keyboard behaviour of a dialog. Client sizes are scaled to a DPI first and then
// enlarged by the frame. RunMessageLoop offers each message to RouteKeyboard and dispatches only
// what that leaves. DefaultButtonReply and KeepFocusOnActivate supply what a real dialog would do
// itself, so the window's own procedure has to call them.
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
  // A second window of the same class finds it registered, which is no failure; the procedure and
  // background of the first registration then stay in force.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

  const int dpi = SystemDpi();
  const SIZE frame = FrameSizeFor(Scaled(clientWidth, dpi), Scaled(clientHeight, dpi), kFixedDialogStyle, exStyle, dpi);
  const POINT at = CentredOnScreen(frame);
  // WindowThunk takes owner from the creation parameter at WM_NCCREATE, so messages reach owner
  // before this call returns.
  return CreateWindowExW(exStyle, className, caption, kFixedDialogStyle, at.x, at.y, frame.cx, frame.cy, nullptr,
                         nullptr, instance, owner);
}

void ResizeFixedWindow(HWND window, int clientWidth, int clientHeight, int dpi, const RECT* suggested) {
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const SIZE frame = FrameSizeFor(Scaled(clientWidth, dpi), Scaled(clientHeight, dpi), kFixedDialogStyle, exStyle, dpi);
  RECT now{};
  GetWindowRect(window, &now);
  // Only the corner comes from suggested; the size is always worked out from the design.
  const RECT& at = suggested ? *suggested : now;
  SetWindowPos(window, nullptr, at.left, at.top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the system draws the frame at another DPI than the one asked for, the client area is put right.
  RECT client{};
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so right and bottom are its size. With 600 wanted and 596
  // found, wrongX is 4 and the frame grows by 4.
  const int wrongX = Scaled(clientWidth, dpi) - client.right, wrongY = Scaled(clientHeight, dpi) - client.bottom;
  if (wrongX == 0 && wrongY == 0) return;
  SetWindowPos(window, nullptr, 0, 0, frame.cx + wrongX, frame.cy + wrongY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitialiseCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

bool RouteKeyboard(HWND window, HACCEL shortcuts, MSG& message) {
  if (!window) return false;
  // Only messages for the window itself and its controls: a message box or a dialog runs its own keys.
  if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
  // Shortcuts go first, since IsDialogMessageW would otherwise use up keys such as Enter or
  // Escape.
  if (shortcuts && TranslateAcceleratorW(window, shortcuts, &message)) return true;
  if (message.message == WM_SYSCHAR && FocusLabelledControl(window, static_cast<wchar_t>(message.wParam))) return true;
  return IsDialogMessageW(window, &message) != FALSE;
}

int RunMessageLoop(HWND keyboardNavigation, HACCEL shortcuts) {
  MSG message{};
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message handled here has already been translated and dispatched where needed, so doing it
    // again would deliver it twice.
    if (RouteKeyboard(keyboardNavigation, shortcuts, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void ShowKeyboardCues(HWND window) {
  SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

LRESULT DefaultButtonReply(HWND window, int pageDefault) {
  const HWND focus = GetFocus();
  if (focus && IsChild(window, focus) && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
  }
  return pageDefault ? MAKELRESULT(pageDefault, DC_HASDEFID) : 0;
}

bool KeepFocusOnActivate(HWND window, WPARAM wParam, HWND& focused) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND now = GetFocus();
    if (now && IsChild(window, now)) focused = now;
    return false;
  }
  // The remembered control may have been destroyed, hidden or disabled meanwhile; false then
  // leaves the activation to the caller's default handling.
  if (!focused || !IsWindow(focused) || !IsWindowVisible(focused) || !IsWindowEnabled(focused)) return false;
  SetFocus(focused);
  // The caller must not pass a handled message on to DefWindowProcW, which would move the focus to
  // the window itself.
  return true;
}

}  // namespace zi
