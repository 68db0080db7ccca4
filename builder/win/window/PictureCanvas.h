// PictureCanvas.h — drawing a picture in a 64 × 64 design square, smoothed down to any size.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "common/win/GdiObjects.h"
#include "common/win/WindowTheme.h"

namespace zi {

// Shapes are given in design units (0 to 64 across); the picture is drawn four times larger and
// then scaled down with halftoning, which smooths the edges that GDI draws without anti-aliasing.
// With ink (high contrast) every shape is drawn in the ink and the paper alone, at its final size: a filled and
// outlined shape as its outline on paper, a filled one, a line and text in ink.
class PictureCanvas {
 public:
  PictureCanvas(int size, const PictureInk& ink);
  ~PictureCanvas();
  PictureCanvas(const PictureCanvas&) = delete;
  PictureCanvas& operator=(const PictureCanvas&) = delete;

  void Rect(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline);
  void Ellipse(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline);
  void Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF outline);
  void Line(std::initializer_list<POINT> points, COLORREF colour, int width);
  void Text(const wchar_t* text, int left, int top, int right, int bottom, COLORREF colour, int height);

  // The picture at its final size.
  BitmapHandle Take();

 private:
  void Shape(COLORREF fill, COLORREF outline, auto draw);

  COLORREF FillOf(COLORREF fill, COLORREF outline) const;
  COLORREF OutlineOf(COLORREF outline) const;
  COLORREF InkOr(COLORREF colour) const { return ink_.Ink.value_or(colour); }
  int Large() const;

  int size_;
  PictureInk ink_;
  HDC screen_;
  HDC dc_;
  BitmapHandle large_;
  HGDIOBJ previous_;
};

inline constexpr COLORREF kNoOutline = CLR_INVALID;

}  // namespace zi
