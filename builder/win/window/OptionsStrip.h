// OptionsStrip.h — the " General Options " group: six commands, each a picture, a title and a subtitle.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "builder/core/GeneralOptions.h"
#include "builder/win/window/BuilderFonts.h"
#include "builder/win/window/GroupFrame.h"
#include "common/win/ScaledLayout.h"

namespace zi {

class OptionsStrip {
 public:
  static constexpr int kFirstId = 300;

  OptionsStrip(const BuilderFonts& fonts, std::function<void(GeneralCommand)> run)
      : fonts_(fonts), run_(std::move(run)) {}
  ~OptionsStrip();

  void Create(HWND parent, ScaledLayout& layout);
  // The pictures drawn again for a new DPI.
  void Rescale(int dpi);
  // A click on any element; false when the id is not one of the strip's.
  bool OnCommand(int id, int notification);
  void PaintFrame(HDC dc, int dpi) const;

 private:
  static LRESULT CALLBACK ElementProc(HWND element, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
  void Hovered(int id, bool entered);
  void ShowUnderline();

  const BuilderFonts& fonts_;
  std::function<void(GeneralCommand)> run_;
  CommandHover hover_;
  std::array<std::array<HWND, 3>, 6> elements_{};
  std::array<BitmapHandle, 6> pictures_;
};

}  // namespace zi
