// CommandFace.cpp — the three elements' places on a command's button and the drawing of each.
#include "builder/win/window/CommandFace.h"

#include <array>

#include "common/core/DpiLayout.h"

namespace zi {
namespace {

// Picture, title and subtitle at 96 DPI inside the button; the subtitle may take a second line.
constexpr std::array<Box, 3> kElementBoxes = {Box{2, 2, 32, 32}, Box{42, 4, 130, 14}, Box{42, 19, 130, 28}};

// Relative to the button's corner. At 192 DPI the picture's box runs from (4, 4) to (68, 68).
RECT RectOf(CommandElement element, int dpi) {
  const Box box = Scaled(kElementBoxes[static_cast<size_t>(element)], dpi);
  return {box.X, box.Y, box.Right(), box.Y + box.Height};
}

// DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter. The old font
// goes back because the device context belongs to the caller.
void DrawLabel(HDC dc, const char16_t* text, RECT place, HFONT font, UINT format) {
  const HGDIOBJ previous = SelectObject(dc, font);
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text), -1, &place, format | DT_NOPREFIX);
  SelectObject(dc, previous);
}

// Copies without stretching, so the bitmap must already have the size of the scaled place. It is
// deselected before the context goes, which leaves it free for its owner to use again.
void DrawBitmap(HDC dc, HBITMAP picture, const RECT& place) {
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, picture);
  BitBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace

void DrawCommand(const DRAWITEMSTRUCT& item, const GeneralCommandTexts& texts, const CommandLook& look,
                 const BuilderFonts& fonts, const WindowTheme& theme, int dpi) {
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, theme.Brush(ColourRole::Face));
  DrawBitmap(dc, look.Picture, RectOf(CommandElement::Picture, dpi));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, theme.Colour(ColourRole::FaceText));
  RECT title = RectOf(CommandElement::Title, dpi);
  title.right = item.rcItem.right;  // a title wider than designed still shows whole
  DrawLabel(dc, texts.Title, title, fonts.Label(true, look.Underlined), DT_SINGLELINE);
  DrawLabel(dc, texts.Subtitle, RectOf(CommandElement::Subtitle, dpi), fonts.Label(false, look.Underlined),
            DT_WORDBREAK);
  // Drawn last, over a freshly filled face: DrawFocusRect inverts pixels, so a second call on the
  // same ones would erase it.
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &item.rcItem);
}

// Tests the designed places. PtInRect leaves out the right and bottom edges, so at 96 DPI x = 34
// to 41, between picture and title, gives no element.
std::optional<CommandElement> ElementAt(POINT point, int dpi) {
  for (const CommandElement element : kCommandElements) {
    const RECT r = RectOf(element, dpi);
    if (PtInRect(&r, point)) return element;
  }
  return std::nullopt;
}

}  // namespace zi
