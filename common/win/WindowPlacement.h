// WindowPlacement.h — fixed-size windows: outer size from a client size, centred on the screen.
#pragma once

#include <windows.h>

namespace zi {

// Single border, system menu with the close box, no minimise or maximise box.
inline constexpr DWORD kFixedDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

inline POINT CentredOnScreen(SIZE frame) {
  return {(GetSystemMetrics(SM_CXSCREEN) - frame.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - frame.cy) / 2};
}

}  // namespace zi
