// PictureCanvas.cpp — GDI shapes under a world transform, then a halftone StretchBlt to the final size.
#include "builder/win/window/PictureCanvas.h"

namespace zi {
namespace {

// Shapes are drawn in these units whatever the bitmap's real size; the constructor's transform
// turns them into pixels.
constexpr int kDesignSize = 64;
constexpr int kOversample = 4;

}  // namespace

// For a size of 32 without ink the bitmap is 128 pixels across and the scale is 2, so design unit
// 64 lands on its far edge; with ink it is 32 pixels and the scale 0.5. The paper is filled before
// the transform is set, since that rectangle is in pixels.
PictureCanvas::PictureCanvas(int size, const PictureInk& ink)
    : size_(size), ink_(ink), screen_(GetDC(nullptr)), dc_(CreateCompatibleDC(screen_)) {
  const int large = Large();
  // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with it would have no colours.
  large_.reset(CreateCompatibleBitmap(screen_, large, large));
  previous_ = SelectObject(dc_, large_.get());
  const BrushHandle brush(CreateSolidBrush(ink.Paper));
  const RECT all{0, 0, large, large};
  FillRect(dc_, &all, brush.get());
  // SetWorldTransform fails unless the DC is in advanced mode.
  SetGraphicsMode(dc_, GM_ADVANCED);
  const float scale = static_cast<float>(large) / kDesignSize;
  const XFORM transform{scale, 0, 0, scale, 0, 0};
  SetWorldTransform(dc_, &transform);
}

PictureCanvas::~PictureCanvas() {
  // large_ is freed only after this body has run, and GDI does not delete a bitmap that is still
  // selected into a DC.
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
  ReleaseDC(nullptr, screen_);
}

int PictureCanvas::Large() const { return ink_.Ink ? size_ : size_ * kOversample; }

// A shape without a fill stays hollow in ink as well.
COLORREF PictureCanvas::FillOf(COLORREF fill, COLORREF outline) const {
  if (!ink_.Ink || fill == kNoOutline) return fill;
  return outline == kNoOutline ? *ink_.Ink : ink_.Paper;
}

COLORREF PictureCanvas::OutlineOf(COLORREF outline) const { return outline == kNoOutline ? outline : InkOr(outline); }

void PictureCanvas::Shape(COLORREF shapeFill, COLORREF shapeOutline, auto draw) {
  const COLORREF fill = FillOf(shapeFill, shapeOutline), outline = OutlineOf(shapeOutline);
  const BrushHandle brush(fill == kNoOutline ? nullptr : CreateSolidBrush(fill));
  const PenHandle pen(outline == kNoOutline ? nullptr : CreatePen(PS_SOLID, 1, outline));
  const HGDIOBJ oldBrush = SelectObject(dc_, brush ? brush.get() : GetStockObject(NULL_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc_, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
  draw();
  // Both go back before the handles above leave scope, as a selected pen or brush cannot be
  // deleted.
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
}

void PictureCanvas::Rect(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline) {
  Shape(fill, outline, [&] { ::Rectangle(dc_, left, top, right, bottom); });
}

void PictureCanvas::Ellipse(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline) {
  Shape(fill, outline, [&] { ::Ellipse(dc_, left, top, right, bottom); });
}

void PictureCanvas::Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF outline) {
  Shape(fill, outline, [&] { ::Polygon(dc_, points.begin(), static_cast<int>(points.size())); });
}

// A geometric pen takes its width in design units, so strokes thicken with the picture.
void PictureCanvas::Line(std::initializer_list<POINT> points, COLORREF colour, int width) {
  LOGBRUSH stroke{BS_SOLID, InkOr(colour), 0};
  const PenHandle pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, static_cast<DWORD>(width),
                                   &stroke, 0, nullptr));
  const HGDIOBJ oldPen = SelectObject(dc_, pen.get());
  ::Polyline(dc_, points.begin(), static_cast<int>(points.size()));
  SelectObject(dc_, oldPen);
}

// DT_VCENTER works only together with DT_SINGLELINE.
void PictureCanvas::Text(const wchar_t* text, int left, int top, int right, int bottom, COLORREF colour, int height) {
  const FontHandle font = MakeFont(L"Tahoma", height, FW_BOLD);
  const HGDIOBJ oldFont = SelectObject(dc_, font.get());
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, InkOr(colour));
  RECT box{left, top, right, bottom};
  DrawTextW(dc_, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc_, oldFont);
}

// Call it after the last shape: it drops the transform, so later coordinates would count as
// pixels.
BitmapHandle PictureCanvas::Take() {
  BitmapHandle small(CreateCompatibleBitmap(screen_, size_, size_));
  const HDC target = CreateCompatibleDC(screen_);
  const HGDIOBJ oldTarget = SelectObject(target, small.get());
  // StretchBlt reads its source rectangle through the DC's transform; at scale 2, a width of 128
  // would otherwise reach to 256.
  ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
  SetStretchBltMode(target, ink_.Ink ? COLORONCOLOR : HALFTONE);
  // HALFTONE requires the brush origin to be set after the mode.
  SetBrushOrgEx(target, 0, 0, nullptr);
  const int large = Large();
  StretchBlt(target, 0, 0, size_, size_, dc_, 0, 0, large, large, SRCCOPY);
  SelectObject(target, oldTarget);
  DeleteDC(target);
  return small;
}

}  // namespace zi
