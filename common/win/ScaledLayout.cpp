// ScaledLayout.cpp — placing kept controls at the current DPI, measuring their text in their own font.
#include "common/win/ScaledLayout.h"

#include <algorithm>

#include "common/win/ControlText.h"

namespace zi {
namespace {

// Keeps one entry per added control with its 96-DPI box, and computes the pixel position afresh
// from that box on each placing, so rounding does not build up over DPI changes. The methods that
// change an entry place that control at once, while SetDpi and SetOrigin only store values that
// take effect with the next Apply. All of them end in Place, which scales the box, shifts it
// behind a preceding control, fits it to its text and moves the window.
bool IsClass(HWND control, const wchar_t* name) {
  wchar_t found[32] = {};
  GetClassNameW(control, found, 32);
  return lstrcmpiW(found, name) == 0;
}

LONG_PTR StyleOf(HWND control) { return GetWindowLongPtrW(control, GWL_STYLE); }

bool IsCheckBox(HWND control) {
  // The button types are numbers within the mask, not separate flags, so they are compared for
  // equality.
  const auto kind = StyleOf(control) & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
         kind == BS_3STATE || kind == BS_AUTO3STATE;
}

RECT RectInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // Two points convert the whole rectangle from screen coordinates to the parent's client area,
  // the coordinates SetWindowPos takes for a child.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

void ScaledLayout::Add(HWND control, const Box& designed, TextFit fit, int origin) {
  entries_.push_back({control, designed, fit, origin, nullptr, 0});
  Place(entries_.back());
}

// Place reads the previous control's actual right edge, so that control must be placed first.
// Apply goes in the order of adding: add previous before control.
void ScaledLayout::Follow(HWND control, HWND previous, int gap) {
  Entry* entry = Find(control);
  if (!entry) return;
  entry->Previous = previous;
  entry->Gap = gap;
  Place(*entry);
}

// The pointer goes into entries_ and is good only until the next Add, which may move the entries.
ScaledLayout::Entry* ScaledLayout::Find(HWND control) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Control == control; });
  return found == entries_.end() ? nullptr : &*found;
}

void ScaledLayout::MoveX(HWND control, int designedX) {
  Entry* entry = Find(control);
  if (!entry) return;
  entry->Designed.X = designedX;
  Place(*entry);
}

void ScaledLayout::Resize(HWND control, int designedWidth, int designedHeight) {
  Entry* entry = Find(control);
  if (!entry) return;
  entry->Designed.Width = designedWidth;
  entry->Designed.Height = designedHeight;
  Place(*entry);
}

void ScaledLayout::Refit(HWND control) {
  if (const Entry* entry = Find(control)) Place(*entry);
}

// Index 0 is there from the start, so the first call returns 1. An unknown index makes at() throw.
int ScaledLayout::AddOrigin(POINT at) {
  origins_.push_back(at);
  return static_cast<int>(origins_.size() - 1);
}

void ScaledLayout::SetOrigin(int origin, POINT at) { origins_.at(static_cast<size_t>(origin)) = at; }

void ScaledLayout::Apply() {
  for (const Entry& entry : entries_) Place(entry);
}

void ScaledLayout::Place(const Entry& entry) const {
  const POINT origin = origins_.at(static_cast<size_t>(entry.Origin));
  const Box box = Scaled(entry.Designed, dpi_);
  int x = origin.x + box.X, width = box.Width, height = box.Height;
  if (entry.Previous) {
    x = FollowingX(x, static_cast<int>(RectInParent(entry.Previous).right), Scaled(entry.Gap, dpi_));
    // The right edge stays put and the width gives way: a box from 100 to 180 pushed to start at
    // 120 is left 60 wide.
    width = origin.x + box.Right() - x;
  }
  if (entry.Fit == TextFit::Widen || entry.Fit == TextFit::WidenCentred) {
    const SIZE text = MeasureText(entry.Control);
    const TextChrome chrome = ChromeOf(entry.Control, dpi_);
    const int designedWidth = width;
    width = WidthForText(width, static_cast<int>(text.cx), chrome);
    // Half the growth goes to the left: from 80 to 100 wide, x moves back by 10.
    if (entry.Fit == TextFit::WidenCentred) x -= (width - designedWidth) / 2;
    if (IsClass(entry.Control, L"Static")) height = std::max(height, static_cast<int>(text.cy));
  } else if (entry.Fit == TextFit::Wrap) {
    // Measures at the final width, after any shift behind a previous control, because a narrower
    // control breaks into more lines.
    height = std::max(height, static_cast<int>(MeasureText(entry.Control, width).cy));
  } else if (entry.Fit == TextFit::SizeToText) {
    const SIZE text = MeasureText(entry.Control);
    width = static_cast<int>(text.cx) + 2;
    height = static_cast<int>(text.cy);
  }
  SetWindowPos(entry.Control, nullptr, x, origin.y + box.Y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(entry.Control, nullptr, TRUE);
}

// DT_CALCRECT only computes the rectangle and draws nothing. Without a width, lines break just
// where the text itself has line ends.
SIZE ScaledLayout::MeasureText(HWND control, int width) {
  const String text = TextOf(control);
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, width, 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS | (width > 0 ? DT_WORDBREAK : 0u);
  // Such a label shows its ampersands, so they must count towards the width; elsewhere DrawTextW
  // takes them as prefixes of underlined letters.
  if (IsClass(control, L"Static") && (StyleOf(control) & SS_NOPREFIX)) format |= DT_NOPREFIX;
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), &bounds, format);
  // The control's font must be out of the device context before the context is released.
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// A push button draws its edges and focus rectangle round the text; a check box draws its box and a gap.
TextChrome ScaledLayout::ChromeOf(HWND control, int dpi) {
  if (!IsClass(control, L"Button")) return {};
  // Radio buttons count here as well; at 96 DPI the addition is 13 + 8 = 21 pixels.
  if (IsCheckBox(control)) return {Scaled(13, dpi) + Scaled(8, dpi), 0};
  return {Scaled(16, dpi), Scaled(8, dpi)};
}

void ReplaceFonts(HWND window, const std::vector<std::pair<HFONT, HFONT>>& oldToNew) {
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        const auto& pairs = *reinterpret_cast<const std::vector<std::pair<HFONT, HFONT>>*>(data);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        // The font is read once, before the loop, so a new font that is also listed as an old one
        // is not replaced again. The fonts stay the caller's to delete.
        for (const auto& [from, to] : pairs) {
          if (font == from) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(to), TRUE);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&oldToNew));
}

}  // namespace zi
