// GroupFrame.h — a group box drawn by the window itself, so that its inside shows the window's own background.
#pragma once

#include <windows.h>

#include "common/core/DpiLayout.h"
#include "common/win/WindowTheme.h"

namespace zi {

struct GroupFrame {
  Box Bounds;  // at 96 DPI
  const wchar_t* Caption;

  void Paint(HDC dc, HFONT font, int dpi, const WindowTheme& theme) const;
};

}  // namespace zi
