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

// Registers the class and creates a fixed-size window of the given client size, centred.
HWND CreateFixedWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* caption, int clientWidth,
                       int clientHeight, HBRUSH background, WNDPROC procedure, void* owner, DWORD exStyle = 0);

// Common controls 6, then the message loop until WM_QUIT; returns its exit code.
// With a window given, Tab and the arrow keys move between its controls as in a dialog.
void InitialiseCommonControls();
int RunMessageLoop(HWND keyboardNavigation = nullptr);

}  // namespace zi
