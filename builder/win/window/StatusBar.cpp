// StatusBar.cpp — the product panel and the credit panel, painted as the window asks.
#include "builder/win/window/StatusBar.h"

#include <commctrl.h>

#include <array>

#include "builder/win/window/Controls.h"
#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

// Keeps a two-panel bar at the bottom of its parent and paints the panels on request. Create makes
// the control, lays it out through Rescale and marks each part owner-drawn; OnDrawItem then finds
// the panel by its part number. Rescale stores the image list and DPI that painting uses, so the
// list must stay alive until it is replaced.
constexpr int kHeight = 25;
constexpr int kProductWidth = 175;

struct Panel {
  const wchar_t* Text;
  int Image;
};

constexpr std::array<Panel, 2> kPanels = {Panel{L"Zolta Installer Builder", 0},
                                          Panel{L"Zolta Installer Builder \x00A9 2026 Zolta Software", 5}};

}  // namespace

void StatusBar::Create(HWND parent, HFONT font, HIMAGELIST images, int dpi) {
  // These two styles stop the control from sizing and placing itself, which leaves that to
  // Rescale.
  bar_ = MakeControl(parent, STATUSCLASSNAMEW, u"", CCS_NORESIZE | CCS_NOPARENTALIGN, 0, font);
  // The panels are drawn by the window: their texts are its name.
  String name;
  for (const Panel& panel : kPanels) name += (name.empty() ? u"" : u", ") + FromW(panel.Text);
  Describe(bar_, {.Name = FixedName(name), .Role = ROLE_SYSTEM_STATUSBAR});
  // This comes before the texts because the second part exists only once SB_SETPARTS has run.
  Rescale(images, dpi);
  for (size_t p = 0; p < kPanels.size(); ++p) {
    SendMessageW(bar_, SB_SETTEXTW, p | SBT_OWNERDRAW, static_cast<LPARAM>(p));
  }
}

void StatusBar::Rescale(HIMAGELIST images, int dpi) {
  images_ = images;
  dpi_ = dpi;
  RECT client{};
  GetClientRect(GetParent(bar_), &client);
  const int height = Scaled(kHeight, dpi);
  SetWindowPos(bar_, nullptr, 0, client.bottom - height, client.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // Right edges, not widths, one for each panel; -1 carries the last part to the bar's end.
  const int edges[] = {Scaled(kProductWidth, dpi), -1};
  SendMessageW(bar_, SB_SETPARTS, kPanels.size(), reinterpret_cast<LPARAM>(edges));
  InvalidateRect(bar_, nullptr, TRUE);
}

// Fill with the bar's colour, the text 28 pixels in, the 16-pixel image 4 pixels in (at 96 DPI).
bool StatusBar::OnDrawItem(const DRAWITEMSTRUCT& item, const WindowTheme& theme) const {
  // The range check must come before itemID is used as an index into kPanels.
  if (item.hwndItem != bar_ || item.itemID >= kPanels.size()) return false;
  const Panel& panel = kPanels[item.itemID];
  const RECT r = item.rcItem;
  FillRect(item.hDC, &r, theme.Brush(ColourRole::Face));
  // Otherwise the text would be drawn on a box in the device context's own background colour.
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, theme.Colour(ColourRole::FaceText));
  RECT text{r.left + Scaled(28, dpi_), r.top + Scaled(2, dpi_), r.right, r.bottom};
  DrawTextW(item.hDC, panel.Text, -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  ImageList_Draw(images_, panel.Image, item.hDC, r.left + Scaled(4, dpi_), r.top + Scaled(1, dpi_), ILD_TRANSPARENT);
  return true;
}

void StatusBar::ShowTheme(const WindowTheme& theme) const {
  SendMessageW(bar_, SB_SETBKCOLOR, 0, static_cast<LPARAM>(theme.Colour(ColourRole::Face)));
}

}  // namespace zi
