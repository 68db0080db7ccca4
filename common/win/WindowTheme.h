// WindowTheme.h — one window's palette as the user's settings choose it, with its brushes, applied to the frame
// and the controls, and read again when the settings change.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "common/core/ColourScheme.h"
#include "common/win/GdiObjects.h"

namespace zi {

// How a picture is drawn: in full colour on its paper, or, in high contrast, only in ink on paper.
struct PictureInk {
  COLORREF Paper = RGB(255, 255, 255);
  std::optional<COLORREF> Ink = {};
};

// The settings from the system: high contrast (SPI_GETHIGHCONTRAST, and the profile's record of it where the
// system keeps no such setting, as Wine), and the app theme (AppsUseLightTheme).
ThemeSettings ReadThemeSettings();

// WM_SETTINGCHANGE for the app theme ("ImmersiveColorSet") or high contrast, WM_SYSCOLORCHANGE, WM_THEMECHANGED.
bool IsThemeChange(UINT message, WPARAM wParam, LPARAM lParam);

class WindowTheme {
 public:
  // Reads the settings, makes the brushes and gives the frame its title bar.
  void Load(HWND window);
  // Gives the window's controls their forms, and the lists their colours.
  void Dress(HWND window) const;

  Palette Current() const { return palette_; }
  COLORREF Colour(ColourRole role) const { return colours_[static_cast<size_t>(role)]; }
  HBRUSH Brush(ColourRole role) const { return brushes_[static_cast<size_t>(role)].get(); }
  PictureInk PictureOn(ColourRole paper, ColourRole ink) const;
  // The answer to WM_CTLCOLOR*: the text and background colours set on dc, and the background's brush.
  LRESULT ControlColour(HDC dc, ColourRole background, ColourRole text) const;

 private:
  Palette palette_ = Palette::Light;
  std::array<COLORREF, kColourRoleCount> colours_{};
  std::array<BrushHandle, kColourRoleCount> brushes_{};
};

// The window and all its children drawn again, backgrounds included.
void Repaint(HWND window);

}  // namespace zi
