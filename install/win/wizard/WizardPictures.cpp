// WizardPictures.cpp — a blue gradient band with a disc, and a box with an arrow for the default logo; in high
// contrast their outlines in the text colour on the page.
#include "install/win/wizard/WizardPictures.h"

#include <optional>

#include "common/core/DpiLayout.h"

namespace zi {
namespace {

// Draws the side picture and the default logo with GDI into bitmaps that the caller then owns.
// Each function makes a Canvas, fills the background, draws shapes in 96-DPI coordinates and ends
// with Take. Paint chooses for each shape between a colour fill and an ink outline, so the same
// shapes serve normal and high-contrast display.
constexpr int kOutlineWidth = 2;  // at 96 DPI

// A shape filled in colour, or in high contrast only outlined in ink.
struct Stroke {
  std::optional<COLORREF> Fill;
  std::optional<COLORREF> Outline;
};

// Exactly one of the two members is set: the outline when ink.Ink has a value, otherwise the fill.
Stroke Paint(const PictureInk& ink, COLORREF colour) {
  return ink.Ink ? Stroke{std::nullopt, ink.Ink} : Stroke{colour, std::nullopt};
}

// A screen-compatible bitmap with a memory device context selected into it while drawing.
class Canvas {
 public:
  // Drawn in 96-DPI units, made at dpi: the world transform scales every shape.
  Canvas(int width, int height, int dpi) : screen_(GetDC(nullptr)), dc_(CreateCompatibleDC(screen_)) {
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would give another one.
    bitmap_.reset(CreateCompatibleBitmap(screen_, Scaled(width, dpi), Scaled(height, dpi)));
    previous_ = SelectObject(dc_, bitmap_.get());
    // SetWorldTransform fails unless the context is in advanced mode. At 144 DPI the scale is 1.5,
    // so the point (20, 44) lands at (30, 66).
    SetGraphicsMode(dc_, GM_ADVANCED);
    const float scale = static_cast<float>(dpi) / kDesignDpi;
    const XFORM transform{scale, 0, 0, scale, 0, 0};
    SetWorldTransform(dc_, &transform);
  }
  // The bitmap is deselected first, as GDI can't delete one that is still selected; bitmap_ itself
  // is freed after this body.
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  // A copy would release the same two contexts twice.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  void Fill(const RECT& r, COLORREF colour) {
    const BrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc_, &r, brush.get());
  }
  void Ellipse(const RECT& r, const Stroke& stroke) {
    Shape(stroke, [&] { ::Ellipse(dc_, r.left, r.top, r.right, r.bottom); });
  }
  void Polygon(const POINT* points, int count, const Stroke& stroke) {
    Shape(stroke, [&] { ::Polygon(dc_, points, count); });
  }
  // Deselects the bitmap so that its new owner can use it. This ends the drawing: the canvas no
  // longer has a bitmap of its own.
  BitmapHandle Take() {
    SelectObject(dc_, previous_);
    previous_ = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    return std::move(bitmap_);
  }

 private:
  void Shape(const Stroke& stroke, auto draw) {
    const BrushHandle brush(stroke.Fill ? CreateSolidBrush(*stroke.Fill) : nullptr);
    const PenHandle pen(stroke.Outline ? CreatePen(PS_SOLID, kOutlineWidth, *stroke.Outline) : nullptr);
    // The stock null brush and null pen switch off the part that the stroke leaves out; otherwise
    // the context's default brush or pen would draw.
    const HGDIOBJ oldBrush = SelectObject(dc_, brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc_, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
    draw();
    // The old objects go back before brush and pen are destroyed at the end of the scope.
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
  }

  HDC screen_;
  HDC dc_;
  BitmapHandle bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// Each channel moves linearly from a to b: from 255 to 30 at step 88 of 180 gives 255 - 110 = 145.
COLORREF Blend(COLORREF a, COLORREF b, int step, int steps) {
  auto mix = [&](int x, int y) { return static_cast<BYTE>(x + (y - x) * step / steps); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

}  // namespace

BitmapHandle DrawSidePicture(int dpi, const PictureInk& ink) {
  constexpr int kWidth = 107, kHeight = 180;
  Canvas canvas(kWidth, kHeight, dpi);
  // 45 bands of 4 units fill the height exactly; the last starts at 176, just short of the full
  // end colour.
  for (int y = 0; y < kHeight; y += 4) {
    const COLORREF band = ink.Ink ? ink.Paper : Blend(ink.Paper, RGB(30, 90, 170), y, kHeight);
    canvas.Fill(RECT{0, y, kWidth, y + 4}, band);
  }
  canvas.Ellipse(RECT{-40, 100, 90, 230}, Paint(ink, RGB(20, 70, 140)));
  canvas.Ellipse(RECT{30, 120, 150, 240}, Paint(ink, RGB(70, 140, 210)));
  return canvas.Take();
}

BitmapHandle DrawDefaultLogo(int dpi, const PictureInk& ink) {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize, dpi);
  canvas.Fill(RECT{0, 0, kSize, kSize}, ink.Paper);
  // The three faces of the box meet at (64, 66). The arrow comes last, so that it covers the top
  // face.
  const POINT top[] = {{20, 44}, {64, 22}, {108, 44}, {64, 66}};
  const POINT left[] = {{20, 44}, {64, 66}, {64, 116}, {20, 94}};
  const POINT right[] = {{64, 66}, {108, 44}, {108, 94}, {64, 116}};
  canvas.Polygon(top, 4, Paint(ink, RGB(240, 200, 120)));
  canvas.Polygon(left, 4, Paint(ink, RGB(200, 150, 70)));
  canvas.Polygon(right, 4, Paint(ink, RGB(170, 120, 50)));
  const POINT arrow[] = {{56, 4}, {72, 4}, {72, 26}, {84, 26}, {64, 46}, {44, 26}, {56, 26}};
  canvas.Polygon(arrow, 7, Paint(ink, RGB(40, 150, 60)));
  return canvas.Take();
}

}  // namespace zi
