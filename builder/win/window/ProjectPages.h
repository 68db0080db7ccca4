// ProjectPages.h — " Project Menu ": the tab control and its seven pages, each with picture, heading and description.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "builder/win/window/BuilderFonts.h"
#include "builder/win/window/BuilderPictures.h"
#include "builder/win/window/Controls.h"
#include "builder/win/window/GroupFrame.h"
#include "common/core/Text.h"

namespace zi {

inline constexpr int kPageCount = 7;

class ProjectPages {
 public:
  static constexpr int kTabId = 400;
  static constexpr int kDescriptionId = 410;  // one per page

  explicit ProjectPages(const BuilderFonts& fonts) : fonts_(fonts) {}

  void Create(HWND parent);

  // A control of a page, placed relative to the page's top left; hidden unless its page is shown.
  HWND Add(int page, const wchar_t* className, const String& text, DWORD style, const ControlPlace& place, int id,
           HFONT font = nullptr, DWORD exStyle = 0);
  ControlPlace At(const ControlPlace& place) const;

  void PaintFrame(HDC dc) const;
  void Show(int page);
  int Current() const { return current_; }
  // A new selection by the author; the page shown, or -1 when the notification is not a page change.
  int OnNotify(const NMHDR& header);

  void SetPicture(int page, BitmapHandle picture);
  void SetDescription(int page, const String& text);

 private:
  const BuilderFonts& fonts_;
  HWND parent_ = nullptr;
  HWND tab_ = nullptr;
  RECT area_{};
  int current_ = 0;
  std::array<std::vector<HWND>, kPageCount> controls_;
  std::array<HWND, kPageCount> pictures_{};
  std::array<HWND, kPageCount> descriptions_{};
  std::array<BitmapHandle, kPageCount> bitmaps_;
};

}  // namespace zi
