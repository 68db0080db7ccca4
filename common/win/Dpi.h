// Dpi.h — the dots per inch a window is shown at, and the frame size for a client size at that DPI.
#pragma once

#include <windows.h>

namespace zi {

// The window's DPI (its monitor's, for a per-monitor aware program); the screen's where the system cannot say.
int DpiOf(HWND window);
// The DPI of the primary screen, for a window that does not exist yet.
int SystemDpi();
// The outer size of a window whose client area is width × height pixels at dpi.
SIZE FrameSizeFor(int width, int height, DWORD style, DWORD exStyle, int dpi);

}  // namespace zi
