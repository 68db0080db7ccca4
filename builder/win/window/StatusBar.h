// StatusBar.h — the status bar: two owner-drawn panels, each an indicator image and a text.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace zi {

class StatusBar {
 public:
  void Create(HWND parent, HFONT font, HIMAGELIST images);
  // WM_DRAWITEM; false when the item is not one of the bar's panels.
  bool OnDrawItem(const DRAWITEMSTRUCT& item) const;

 private:
  HWND bar_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

}  // namespace zi
