// GroupFrame.cpp — an etched rectangle with its caption set into the top edge.
#include "builder/win/window/GroupFrame.h"

namespace zi {

void GroupFrame::Paint(HDC dc, HFONT font, int dpi, const WindowTheme& theme) const {
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE caption{};
  GetTextExtentPoint32W(dc, Caption, lstrlenW(Caption), &caption);
  const Box at = Scaled(Bounds, dpi);
  RECT edge{at.X, at.Y + caption.cy / 2, at.Right(), at.Y + at.Height};
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  SetBkColor(dc, theme.Colour(ColourRole::Face));
  SetTextColor(dc, theme.Colour(ColourRole::FaceText));
  SetBkMode(dc, OPAQUE);
  TextOutW(dc, at.X + Scaled(8, dpi), at.Y, Caption, lstrlenW(Caption));
  SelectObject(dc, oldFont);
}

}  // namespace zi
