// TextFit.h — finds the captions a window cuts: every visible static, button and check box whose text,
// drawn in its own font, needs more room than the control gives it. The window must be in this process.
#pragma once

#include <windows.h>

#include <vector>

#include "common/core/DpiLayout.h"
#include "tests/support/WinTestSupport.h"

namespace zi::test {

struct CutText {
  String Text;
  SIZE Needed;
  SIZE Room;
};

namespace detail {

inline bool OnClientArea(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r.right > 0 && r.bottom > 0;
}

// The text's size as the control draws it: a static breaks words at its width, a button keeps one line.
inline SIZE Needed(HWND control, const String& text, bool isStatic, int width) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  RECT r{0, 0, width, 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS;
  format |= isStatic ? DT_WORDBREAK : DT_SINGLELINE;
  if (isStatic && (style & SS_NOPREFIX)) format |= DT_NOPREFIX;
  DrawTextW(dc, W(text), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace detail

// What push buttons and check boxes draw beside their text is allowed for at dpi.
inline std::vector<CutText> CutTexts(HWND window, int dpi) {
  struct Scan {
    int dpi;
    std::vector<CutText> cut;
  } scan{dpi, {}};
  EnumChildWindows(
      window,
      [](HWND control, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Scan*>(data);
        const String cls = ClassName(control);
        const bool isStatic = cls == u"Static", isButton = cls == u"Button";
        const String text = WindowText(control);
        if ((!isStatic && !isButton) || text.empty() || !IsWindowVisible(control) || !detail::OnClientArea(control))
          return TRUE;
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        if (isStatic && (style & SS_TYPEMASK) > SS_RIGHT) return TRUE;  // pictures and bevels
        RECT client{};
        GetClientRect(control, &client);
        SIZE room{client.right, client.bottom};
        if (isButton) {
          const auto kind = style & BS_TYPEMASK;
          const bool box =
              kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
          room.cx -= box ? Scaled(13 + 4, s.dpi) : Scaled(6, s.dpi);
        }
        const SIZE needed = detail::Needed(control, text, isStatic, room.cx);
        if (!TextFits(needed.cx, needed.cy, room.cx, room.cy)) s.cut.push_back({text, needed, room});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&scan));
  return scan.cut;
}

inline std::string Describe(const std::vector<CutText>& cut) {
  std::string text;
  for (const CutText& c : cut) {
    text.append("\"").append(ToUtf8(c.Text)).append("\" needs ").append(std::to_string(c.Needed.cx));
    text.append("x").append(std::to_string(c.Needed.cy)).append(", has ").append(std::to_string(c.Room.cx));
    text.append("x").append(std::to_string(c.Room.cy)).append("\n");
  }
  return text;
}

}  // namespace zi::test
