// WizardPictures.cpp — a blue gradient band with a disc, and a box with an arrow for the default logo.
#include "install/win/wizard/WizardPictures.h"

#include "common/core/DpiLayout.h"

namespace zi {
namespace {

// A screen-compatible bitmap with a memory device context selected into it while drawing.
class Canvas {
 public:
  // Drawn in 96-DPI units, made at dpi: the world transform scales every shape.
  Canvas(int width, int height, int dpi) : screen_(GetDC(nullptr)), dc_(CreateCompatibleDC(screen_)) {
    bitmap_.reset(CreateCompatibleBitmap(screen_, Scaled(width, dpi), Scaled(height, dpi)));
    previous_ = SelectObject(dc_, bitmap_.get());
    SetGraphicsMode(dc_, GM_ADVANCED);
    const float scale = static_cast<float>(dpi) / kDesignDpi;
    const XFORM transform{scale, 0, 0, scale, 0, 0};
    SetWorldTransform(dc_, &transform);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  void Fill(const RECT& r, COLORREF colour) {
    const BrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc_, &r, brush.get());
  }
  void Ellipse(const RECT& r, COLORREF colour) {
    const BrushHandle brush(CreateSolidBrush(colour));
    const HGDIOBJ oldBrush = SelectObject(dc_, brush.get());
    const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    ::Ellipse(dc_, r.left, r.top, r.right, r.bottom);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
  }
  void Polygon(const POINT* points, int count, COLORREF colour) {
    const BrushHandle brush(CreateSolidBrush(colour));
    const HGDIOBJ oldBrush = SelectObject(dc_, brush.get());
    const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    ::Polygon(dc_, points, count);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
  }
  BitmapHandle Take() {
    SelectObject(dc_, previous_);
    previous_ = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    return std::move(bitmap_);
  }

 private:
  HDC screen_;
  HDC dc_;
  BitmapHandle bitmap_;
  HGDIOBJ previous_ = nullptr;
};

COLORREF Blend(COLORREF a, COLORREF b, int step, int steps) {
  auto mix = [&](int x, int y) { return static_cast<BYTE>(x + (y - x) * step / steps); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

}  // namespace

BitmapHandle DrawSidePicture(int dpi) {
  constexpr int kWidth = 107, kHeight = 180;
  Canvas canvas(kWidth, kHeight, dpi);
  for (int y = 0; y < kHeight; y += 4) {
    canvas.Fill(RECT{0, y, kWidth, y + 4}, Blend(RGB(255, 255, 255), RGB(30, 90, 170), y, kHeight));
  }
  canvas.Ellipse(RECT{-40, 100, 90, 230}, RGB(20, 70, 140));
  canvas.Ellipse(RECT{30, 120, 150, 240}, RGB(70, 140, 210));
  return canvas.Take();
}

BitmapHandle DrawDefaultLogo(int dpi) {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize, dpi);
  canvas.Fill(RECT{0, 0, kSize, kSize}, RGB(255, 255, 255));
  const POINT top[] = {{20, 44}, {64, 22}, {108, 44}, {64, 66}};
  const POINT left[] = {{20, 44}, {64, 66}, {64, 116}, {20, 94}};
  const POINT right[] = {{64, 66}, {108, 44}, {108, 94}, {64, 116}};
  canvas.Polygon(top, 4, RGB(240, 200, 120));
  canvas.Polygon(left, 4, RGB(200, 150, 70));
  canvas.Polygon(right, 4, RGB(170, 120, 50));
  const POINT arrow[] = {{56, 4}, {72, 4}, {72, 26}, {84, 26}, {64, 46}, {44, 26}, {56, 26}};
  canvas.Polygon(arrow, 7, RGB(40, 150, 60));
  return canvas.Take();
}

}  // namespace zi
