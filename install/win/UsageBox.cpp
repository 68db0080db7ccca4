// UsageBox.cpp — measuring the switches in the message font: a message box expands tabs to stops
// eight average characters apart, as DrawText does by default.
#include "install/win/UsageBox.h"

#include <windows.h>

#include "common/win/GdiObjects.h"
#include "install/core/start/InstallSwitches.h"

namespace zi {
namespace {

class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

constexpr int kCharactersPerTab = 8;

}  // namespace

String UsageBoxText() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const FontHandle font(CreateFontIndirectW(&metrics.lfMessageFont));
  const ScreenDc screen;
  const HGDIOBJ before = SelectObject(screen.Get(), font.get());
  TEXTMETRICW text{};
  GetTextMetricsW(screen.Get(), &text);
  const auto width = [&](StringView s) {
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), reinterpret_cast<const wchar_t*>(s.data()), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  };
  String usage = UsageText({width, kCharactersPerTab * text.tmAveCharWidth});
  SelectObject(screen.Get(), before);
  return usage;
}

}  // namespace zi
