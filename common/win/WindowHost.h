// WindowHost.h — what both programs need to host one window: message routing, creation, the loop.
#pragma once

#include <windows.h>

namespace zi {

// Owner must have `HWND window_` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)`,
// and pass `this` as the creation parameter of CreateWindowExW.
template <class Owner>
LRESULT CALLBACK WindowThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

// Registers the class and creates a fixed-size window, centred, whose client size is given at 96 DPI
// and made at the screen's DPI.
HWND CreateFixedWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* caption, int clientWidth,
                       int clientHeight, HBRUSH background, WNDPROC procedure, void* owner, DWORD exStyle = 0);
// Gives a fixed-size window the frame for its designed client size at dpi, keeping its top left corner
// (or taking the one the system suggests with WM_DPICHANGED).
void ResizeFixedWindow(HWND window, int clientWidth, int clientHeight, int dpi, const RECT* suggested = nullptr);

// Common controls 6, then the message loop until WM_QUIT; returns its exit code.
// With a window given, its shortcuts work, and Tab, Enter, Escape, the arrow keys and access keys
// work between its controls as in a dialog.
void InitialiseCommonControls();
int RunMessageLoop(HWND keyboardNavigation = nullptr, HACCEL shortcuts = nullptr);
// The keyboard part of the loop: true when the message was a shortcut or a dialog key and has been handled.
bool RouteKeyboard(HWND window, HACCEL shortcuts, MSG& message);

// Underlines access keys and draws focus rectangles from the start, not only after Alt is pressed.
void ShowKeyboardCues(HWND window);
// The answer to DM_GETDEFID for a window used like a dialog: Enter presses the focused push button, as in a
// dialog, and elsewhere the button with pageDefault as id (0 for none).
LRESULT DefaultButtonReply(HWND window, int pageDefault);
// WM_ACTIVATE for a window used like a dialog: the focused control is remembered while another window is
// in front and given the focus again on return. True when the message has been handled.
bool KeepFocusOnActivate(HWND window, WPARAM wParam, HWND& focused);

}  // namespace zi
