// GroupFrame.cpp — an etched rectangle with its caption set into the top edge.
#include "builder/win/window/GroupFrame.h"

namespace zi {

void GroupFrame::Paint(HDC dc, HFONT font) const {
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE caption{};
  GetTextExtentPoint32W(dc, Caption, lstrlenW(Caption), &caption);
  RECT edge = Bounds;
  edge.top += caption.cy / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, OPAQUE);
  TextOutW(dc, Bounds.left + 8, Bounds.top, Caption, lstrlenW(Caption));
  SelectObject(dc, oldFont);
}

}  // namespace zi
