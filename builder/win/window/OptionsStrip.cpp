// OptionsStrip.cpp — the command column: placing, hover tracking, cursors, keys and presses.
#include "builder/win/window/OptionsStrip.h"

#include <commctrl.h>

#include "builder/win/window/BuilderPictures.h"
#include "builder/win/window/CommandFace.h"
#include "builder/win/window/Controls.h"
#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

constexpr int kGroupX = 8, kGroupY = 70, kGroupWidth = 186, kGroupHeight = 458;
constexpr int kPictureSize = 32;

struct CommandPlace {
  Picture Image;
  int Top;
  int BevelAbove;  // 0 when no bevel stands above the command
};

// New, Open and Save at the top; Compile and Check For Updates each below a bevel; Exit at the bottom.
constexpr std::array<CommandPlace, 6> kPlaces = {
    CommandPlace{Picture::BlankPage, 94, 0},        CommandPlace{Picture::FolderArrow, 142, 0},
    CommandPlace{Picture::Floppy, 190, 0},          CommandPlace{Picture::GreenShield, 250, 238},
    CommandPlace{Picture::GlobeComputer, 310, 298}, CommandPlace{Picture::GreyCross, 480, 468}};

int IdOf(size_t command) { return OptionsStrip::kFirstId + static_cast<int>(command); }
size_t CommandOf(HWND button) { return static_cast<size_t>(GetDlgCtrlID(button) - OptionsStrip::kFirstId); }

}  // namespace

OptionsStrip::~OptionsStrip() {
  for (const HWND button : buttons_) RemoveWindowSubclass(button, &ButtonProc, 0);
}

// Buttons, so that Tab reaches them and screen readers announce them as such; each reads its subtitle as its
// description. The bevels are only drawn lines.
void OptionsStrip::Create(HWND parent, ScaledLayout& layout) {
  for (size_t c = 0; c < kGeneralCommands.size(); ++c) {
    const CommandPlace& place = kPlaces[c];
    const GeneralCommandTexts& texts = TextsOf(kGeneralCommands[c]);
    if (place.BevelAbove) {
      const HWND bevel = MakeControl(layout, parent, L"STATIC", u"", SS_ETCHEDHORZ,
                                     {kGroupX + 10, place.BevelAbove, kGroupWidth - 20, 2}, 0, fonts_.Normal.get());
      Describe(bevel, {.Hidden = true});
    }
    buttons_[c] = MakeControl(layout, parent, L"BUTTON", texts.Title, WS_TABSTOP | BS_OWNERDRAW,
                              {kGroupX + kCommandLeft, place.Top - kCommandAbove, kCommandWidth, kCommandHeight},
                              IdOf(c), fonts_.Bold.get());
    SetWindowSubclass(buttons_[c], &ButtonProc, 0, reinterpret_cast<DWORD_PTR>(this));
    Describe(buttons_[c], {.Role = ROLE_SYSTEM_PUSHBUTTON, .Description = FixedName(texts.Subtitle)});
  }
  Rescale(layout.Dpi());
}

void OptionsStrip::Rescale(int dpi) {
  dpi_ = dpi;
  const PictureInk ink = theme_.PictureOn(ColourRole::Face, ColourRole::FaceText);
  for (size_t c = 0; c < kGeneralCommands.size(); ++c) {
    pictures_[c] = DrawPicture(kPlaces[c].Image, Scaled(kPictureSize, dpi), ink);
    InvalidateRect(buttons_[c], nullptr, TRUE);
  }
}

void OptionsStrip::PaintFrame(HDC dc, int dpi) const {
  const GroupFrame frame{{kGroupX, kGroupY, kGroupWidth, kGroupHeight}, L" General Options "};
  frame.Paint(dc, fonts_.Normal.get(), dpi, theme_);
}

bool OptionsStrip::OnCommand(int id, int notification) {
  const int index = id - kFirstId;
  if (index < 0 || index >= static_cast<int>(kGeneralCommands.size())) return false;
  if (notification == BN_CLICKED) run_(kGeneralCommands[static_cast<size_t>(index)]);
  return true;
}

bool OptionsStrip::OnDrawItem(const DRAWITEMSTRUCT& item) const {
  const int index = static_cast<int>(item.CtlID) - kFirstId;
  if (item.CtlType != ODT_BUTTON || index < 0 || index >= static_cast<int>(kGeneralCommands.size())) return false;
  const auto c = static_cast<size_t>(index);
  const CommandLook look{pictures_[c].get(), hover_.Underlined() == kGeneralCommands[c]};
  DrawCommand(item, TextsOf(kGeneralCommands[c]), look, fonts_, theme_, dpi_);
  return true;
}

// The pointer over an element underlines its command; the hand or the arrow as the command shows. Enter presses
// the focused command as any push button, which stays drawn as a command.
LRESULT CALLBACK OptionsStrip::ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
  auto* strip = reinterpret_cast<OptionsStrip*>(self);
  switch (message) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, button, 0};
      TrackMouseEvent(&track);
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const auto element = ElementAt(at, strip->dpi_);
      strip->PointerAt(element ? std::optional<Pointed>(Pointed{CommandOf(button), *element}) : std::nullopt);
      break;
    }
    case WM_MOUSELEAVE:
      strip->PointerAt(std::nullopt);
      break;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, ShowsHandCursor(kGeneralCommands[CommandOf(button)]) ? IDC_HAND : IDC_ARROW));
      return TRUE;
    case WM_GETDLGCODE:
      return DefSubclassProc(button, message, wParam, lParam) | DLGC_UNDEFPUSHBUTTON;
    case BM_SETSTYLE:
      return 0;
    default:
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

// Moving from one element to another leaves the first before entering the second, as between separate controls.
void OptionsStrip::PointerAt(std::optional<Pointed> now) {
  if (now == pointed_) return;
  bool changed = false;
  if (pointed_) changed = hover_.Leave(kGeneralCommands[pointed_->Command], pointed_->Element);
  pointed_ = now;
  if (pointed_) changed = hover_.Enter(kGeneralCommands[pointed_->Command], pointed_->Element) || changed;
  if (changed) ShowUnderline();
}

void OptionsStrip::ShowUnderline() {
  for (const HWND button : buttons_) InvalidateRect(button, nullptr, FALSE);
}

}  // namespace zi
