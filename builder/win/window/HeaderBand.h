// HeaderBand.h — the white band across the top: program icon, title and the line that explains the window.
#pragma once

#include <windows.h>

#include <array>

#include "builder/win/window/BuilderFonts.h"
#include "common/win/ScaledLayout.h"
#include "common/win/WindowTheme.h"

namespace zi {

class HeaderBand {
 public:
  explicit HeaderBand(const WindowTheme& theme) : theme_(theme) {}
  void Create(HWND parent, const BuilderFonts& fonts, ScaledLayout& layout);
  // The icon drawn again for a new DPI or theme.
  void Rescale(int dpi);
  // The band and its bevel, drawn under the controls.
  void Paint(HDC dc, int dpi) const;
  bool Holds(HWND control) const;

 private:
  const WindowTheme& theme_;
  BitmapHandle icon_;
  std::array<HWND, 3> controls_{};
};

}  // namespace zi
