// HeaderBand.cpp — a band in the page colour (white in light), closed 63 pixels down by a bevel.
#include "builder/win/window/HeaderBand.h"

#include <algorithm>

#include "builder/win/window/BuilderPictures.h"
#include "builder/win/window/Controls.h"
#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

// Draws the top strip of the window and puts an icon, a title and an explaining text on it. Create
// makes the three static controls and ends in Rescale, which draws the icon for the current DPI
// and theme. The strip and its edge are no controls: Paint draws them on the device context it is
// given, and Holds tells the caller which controls lie on the strip and so need its colours.
constexpr int kBandHeight = 63, kBandWidth = 802;
constexpr char16_t kIntroduction[] =
    u"Zolta Installer Builder Version 1.0.0.2 To create an installer, use the menus below and fill out the required "
    u"information. Once complete click on compile, your installer will be built if no errors are present.";

}  // namespace

void HeaderBand::Create(HWND parent, const BuilderFonts& fonts, ScaledLayout& layout) {
  controls_[0] = MakeControl(layout, parent, L"STATIC", u"", SS_BITMAP, {10, 7, 48, 48}, 0, nullptr);
  Describe(controls_[0], {.Hidden = true});  // the program's icon beside its name
  controls_[1] = MakeControl(layout, parent, L"STATIC", u"Zolta Installer Builder", SS_NOPREFIX, {70, 8, 400, 22}, 0,
                             fonts.Title.get(), TextFit::Widen);
  controls_[2] =
      MakeControl(layout, parent, L"STATIC", kIntroduction, SS_NOPREFIX, {70, 31, 720, 28}, 0, fonts.Normal.get());
  Rescale(layout.Dpi());
}

void HeaderBand::Rescale(int dpi) {
  // icon_ keeps the bitmap, as the static control shows it without owning it.
  icon_ = DrawPicture(Picture::ProgramIcon, Scaled(48, dpi), theme_.PictureOn(ColourRole::Page, ColourRole::PageText));
  SendMessageW(controls_[0], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(icon_.get()));
}

void HeaderBand::Paint(HDC dc, int dpi) const {
  const int height = Scaled(kBandHeight, dpi), width = Scaled(kBandWidth, dpi);
  RECT band{0, 0, width, height};
  FillRect(dc, &band, theme_.Brush(ColourRole::Page));
  // Only the top edge of this box is drawn; at 192 DPI the box spans 126 to 130.
  RECT bevel{0, height, width, height + Scaled(2, dpi)};
  DrawEdge(dc, &bevel, EDGE_ETCHED, BF_TOP);
}

bool HeaderBand::Holds(HWND control) const {
  return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

}  // namespace zi
