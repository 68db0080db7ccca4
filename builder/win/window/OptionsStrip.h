// OptionsStrip.h — the " General Options " group: six commands, each a button drawn as a picture, a title and a
// subtitle.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>

#include "builder/core/GeneralOptions.h"
#include "builder/win/window/BuilderFonts.h"
#include "builder/win/window/GroupFrame.h"
#include "common/win/ScaledLayout.h"

namespace zi {

class OptionsStrip {
 public:
  static constexpr int kFirstId = 300;  // one button per command, in the column's order

  OptionsStrip(const BuilderFonts& fonts, const WindowTheme& theme, std::function<void(GeneralCommand)> run)
      : fonts_(fonts), theme_(theme), run_(std::move(run)) {}
  ~OptionsStrip();

  void Create(HWND parent, ScaledLayout& layout);
  // The pictures drawn again for a new DPI or theme.
  void Rescale(int dpi);
  // A press of any command; false when the id is not one of the strip's.
  bool OnCommand(int id, int notification);
  // Draws a command's button; false when the item is not one of them.
  bool OnDrawItem(const DRAWITEMSTRUCT& item) const;
  void PaintFrame(HDC dc, int dpi) const;

 private:
  struct Pointed {
    size_t Command = {};
    CommandElement Element = {};
    bool operator==(const Pointed&) const = default;
  };

  static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
  void PointerAt(std::optional<Pointed> now);
  void ShowUnderline();

  const BuilderFonts& fonts_;
  const WindowTheme& theme_;
  std::function<void(GeneralCommand)> run_;
  CommandHover hover_;
  std::optional<Pointed> pointed_;
  int dpi_ = 96;
  std::array<HWND, 6> buttons_{};
  std::array<BitmapHandle, 6> pictures_;
};

}  // namespace zi
