// WindowCapture.h — the pixels a window's client area shows on the screen, and what the theme tests measure in them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace zi::test {

struct Capture {
  int Width = 0, Height = 0;
  std::vector<COLORREF> Pixels = {};  // row by row, top first
};

// The client area as the screen shows it, children included.
inline Capture CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  Capture shot{client.right, client.bottom};
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.Width, -shot.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.Width, shot.Height, screen, origin.x, origin.y, SRCCOPY);
  const auto* bgrx = static_cast<const BYTE*>(bits);
  const size_t count = static_cast<size_t>(shot.Width) * static_cast<size_t>(shot.Height);
  shot.Pixels.reserve(count);
  for (size_t i = 0; i < count; ++i) shot.Pixels.push_back(RGB(bgrx[i * 4 + 2], bgrx[i * 4 + 1], bgrx[i * 4]));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

// The mean relative luminance (Rec. 709 weights on the 0 to 1 channel values): 1 for all white, 0 for all black.
inline double MeanLuminance(const Capture& shot) {
  double sum = 0;
  for (const COLORREF c : shot.Pixels) {
    sum += (0.2126 * GetRValue(c) + 0.7152 * GetGValue(c) + 0.0722 * GetBValue(c)) / 255.0;
  }
  return shot.Pixels.empty() ? 0 : sum / static_cast<double>(shot.Pixels.size());
}

// Every colour the system holds (GetSysColor 0 to 30).
inline std::vector<COLORREF> SystemColours() {
  std::vector<COLORREF> colours;
  for (int index = COLOR_SCROLLBAR; index <= COLOR_MENUBAR; ++index) colours.push_back(GetSysColor(index));
  return colours;
}

// A colour the system's colours account for: one of them, or, channel by channel, between two of them, as smoothed
// text edges blend the text's colour into the background's; or the inverse of such a colour, as the caret and focus
// rectangles are drawn by inverting what lies under them.
inline bool OfTheSystem(COLORREF c, const std::vector<COLORREF>& system) {
  constexpr int kSlack = 2;
  auto between = [](COLORREF v, COLORREF a, COLORREF b) {
    auto channel = [](int x, int l, int h) { return x >= std::min(l, h) - kSlack && x <= std::max(l, h) + kSlack; };
    return channel(GetRValue(v), GetRValue(a), GetRValue(b)) && channel(GetGValue(v), GetGValue(a), GetGValue(b)) &&
           channel(GetBValue(v), GetBValue(a), GetBValue(b));
  };
  const COLORREF inverse = ~c & 0xFFFFFF;
  for (const COLORREF a : system) {
    for (const COLORREF b : system) {
      if (between(c, a, b) || between(inverse, a, b)) return true;
    }
  }
  return false;
}

struct StrayPixel {
  int X, Y;
  COLORREF Colour;
};

// The pixels the system's colours do not account for.
inline std::vector<StrayPixel> StrayPixels(const Capture& shot, const std::vector<COLORREF>& system) {
  std::vector<StrayPixel> stray;
  std::vector<COLORREF> known;  // colours already found to be of the system
  for (size_t i = 0; i < shot.Pixels.size(); ++i) {
    const COLORREF c = shot.Pixels[i];
    if (std::find(known.begin(), known.end(), c) != known.end()) continue;
    if (OfTheSystem(c, system)) {
      known.push_back(c);
      continue;
    }
    stray.push_back({static_cast<int>(i) % shot.Width, static_cast<int>(i) / shot.Width, c});
  }
  return stray;
}

}  // namespace zi::test
