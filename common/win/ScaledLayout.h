// ScaledLayout.h — child controls placed from their 96-DPI boxes, placed again when the DPI changes,
// and widened where their text needs more room than designed.
#pragma once

#include <windows.h>

#include <vector>

#include "common/core/DpiLayout.h"

namespace zi {

// How a control's size follows its text.
enum class TextFit {
  None,          // the designed size
  Widen,         // one line: at least the designed width, wider when the text needs it
  WidenCentred,  // as Widen, but growing to both sides of the designed centre
  Wrap,          // the designed width, taller when the text needs more lines than designed
  SizeToText     // the text's own size, lines and tabs included (designed size ignored)
};

class ScaledLayout {
 public:
  int Dpi() const { return dpi_; }
  void SetDpi(int dpi) { dpi_ = dpi; }
  int operator()(int designed) const { return Scaled(designed, dpi_); }

  // Places a control at its designed box (relative to origin) and keeps it for later changes.
  void Add(HWND control, const Box& designed, TextFit fit = TextFit::None, int origin = 0);
  // A kept control that starts after another on its row: never over it, its right edge kept.
  void Follow(HWND control, HWND previous, int gap);
  // Moves a kept control to a new designed left edge.
  void MoveX(HWND control, int designedX);
  // Gives a kept control a new designed size.
  void Resize(HWND control, int designedWidth, int designedHeight);
  // Places one kept control again (after its text changed).
  void Refit(HWND control);
  // An origin in pixels at the current DPI that boxes may be relative to (0 is the client area's corner).
  int AddOrigin(POINT at);
  void SetOrigin(int origin, POINT at);
  // Places every kept control again, at the current DPI.
  void Apply();

  // The size text needs in a control's own font: one line, or lines broken at width when width > 0.
  static SIZE MeasureText(HWND control, int width = 0);
  // What a control draws around its text (button edges, the check box's box) at dpi.
  static TextChrome ChromeOf(HWND control, int dpi);

 private:
  struct Entry {
    HWND Control;
    Box Designed;
    TextFit Fit;
    int Origin;
    HWND Previous;
    int Gap;
  };
  Entry* Find(HWND control);
  void Place(const Entry& entry) const;

  int dpi_ = kDesignDpi;
  std::vector<Entry> entries_;
  std::vector<POINT> origins_{POINT{0, 0}};
};

// Gives every descendant of window that uses one of the old fonts the new one in its place.
void ReplaceFonts(HWND window, const std::vector<std::pair<HFONT, HFONT>>& oldToNew);

}  // namespace zi
