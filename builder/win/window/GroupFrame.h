// GroupFrame.h — a group box drawn by the window itself, so that its inside shows the window's own background.
#pragma once

#include <windows.h>

namespace zi {

struct GroupFrame {
  RECT Bounds;
  const wchar_t* Caption;

  void Paint(HDC dc, HFONT font) const;
};

}  // namespace zi
