// StatusBar.h — the status bar: two owner-drawn panels, each an indicator image and a text.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "common/win/WindowTheme.h"

namespace zi {

class StatusBar {
 public:
  void Create(HWND parent, HFONT font, HIMAGELIST images, int dpi);
  // Height, panels and images for a new DPI or theme.
  void Rescale(HIMAGELIST images, int dpi);
  // WM_DRAWITEM; false when the item is not one of the bar's panels.
  bool OnDrawItem(const DRAWITEMSTRUCT& item, const WindowTheme& theme) const;
  // The bar's own background (its edges and grip) in the face colour.
  void ShowTheme(const WindowTheme& theme) const;

 private:
  HWND bar_ = nullptr;
  HIMAGELIST images_ = nullptr;
  int dpi_ = 96;
};

}  // namespace zi
