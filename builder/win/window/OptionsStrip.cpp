// OptionsStrip.cpp — the command column: placing, hover tracking, cursors and clicks.
#include "builder/win/window/OptionsStrip.h"

#include <commctrl.h>

#include "builder/win/window/BuilderPictures.h"
#include "builder/win/window/Controls.h"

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

int IdOf(size_t command, size_t element) { return OptionsStrip::kFirstId + static_cast<int>(command * 3 + element); }

}  // namespace

OptionsStrip::~OptionsStrip() {
  for (const auto& command : elements_) {
    for (const HWND element : command) RemoveWindowSubclass(element, &ElementProc, 0);
  }
}

void OptionsStrip::Create(HWND parent, ScaledLayout& layout) {
  for (size_t c = 0; c < kGeneralCommands.size(); ++c) {
    const CommandPlace& place = kPlaces[c];
    const GeneralCommandTexts& texts = TextsOf(kGeneralCommands[c]);
    if (place.BevelAbove) {
      MakeControl(layout, parent, L"STATIC", u"", SS_ETCHEDHORZ, {kGroupX + 10, place.BevelAbove, kGroupWidth - 20, 2},
                  0, fonts_.Normal.get());
    }
    elements_[c][0] = MakeControl(layout, parent, L"STATIC", u"", SS_BITMAP | SS_NOTIFY,
                                  {kGroupX + 12, place.Top, kPictureSize, kPictureSize}, IdOf(c, 0), nullptr);
    elements_[c][1] =
        MakeControl(layout, parent, L"STATIC", texts.Title, SS_NOTIFY | SS_NOPREFIX,
                    {kGroupX + 52, place.Top + 2, 126, 14}, IdOf(c, 1), fonts_.Bold.get(), TextFit::Widen);
    elements_[c][2] =
        MakeControl(layout, parent, L"STATIC", texts.Subtitle, SS_NOTIFY | SS_NOPREFIX,
                    {kGroupX + 52, place.Top + 17, 130, 14}, IdOf(c, 2), fonts_.Normal.get(), TextFit::Wrap);
    for (size_t e = 0; e < 3; ++e) {
      SetWindowSubclass(elements_[c][e], &ElementProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  Rescale(layout.Dpi());
}

void OptionsStrip::Rescale(int dpi) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (size_t c = 0; c < kGeneralCommands.size(); ++c) {
    pictures_[c] = DrawPicture(kPlaces[c].Image, Scaled(kPictureSize, dpi), face);
    SendMessageW(elements_[c][0], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_[c].get()));
  }
}

void OptionsStrip::PaintFrame(HDC dc, int dpi) const {
  const GroupFrame frame{{kGroupX, kGroupY, kGroupWidth, kGroupHeight}, L" General Options "};
  frame.Paint(dc, fonts_.Normal.get(), dpi);
}

bool OptionsStrip::OnCommand(int id, int notification) {
  const int index = id - kFirstId;
  if (index < 0 || index >= static_cast<int>(kGeneralCommands.size() * 3)) return false;
  if (notification == STN_CLICKED) run_(kGeneralCommands[static_cast<size_t>(index / 3)]);
  return true;
}

// The pointer entering an element underlines its command; leaving it takes the underline away.
LRESULT CALLBACK OptionsStrip::ElementProc(HWND element, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
  auto* strip = reinterpret_cast<OptionsStrip*>(self);
  const int id = GetDlgCtrlID(element);
  switch (message) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, element, 0};
      TrackMouseEvent(&track);
      strip->Hovered(id, true);
      break;
    }
    case WM_MOUSELEAVE:
      strip->Hovered(id, false);
      break;
    case WM_SETCURSOR: {
      const bool hand = ShowsHandCursor(kGeneralCommands[static_cast<size_t>((id - kFirstId) / 3)]);
      SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
      return TRUE;
    }
    default:
      break;
  }
  return DefSubclassProc(element, message, wParam, lParam);
}

void OptionsStrip::Hovered(int id, bool entered) {
  const int index = id - kFirstId;
  const GeneralCommand command = kGeneralCommands[static_cast<size_t>(index / 3)];
  const CommandElement element = kCommandElements[static_cast<size_t>(index % 3)];
  if (entered ? hover_.Enter(command, element) : hover_.Leave(command, element)) ShowUnderline();
}

void OptionsStrip::ShowUnderline() {
  for (size_t c = 0; c < kGeneralCommands.size(); ++c) {
    const bool underlined = hover_.Underlined() == kGeneralCommands[c];
    for (size_t e = 1; e < 3; ++e) {
      SendMessageW(elements_[c][e], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Label(e == 1, underlined)), TRUE);
    }
  }
}

}  // namespace zi
