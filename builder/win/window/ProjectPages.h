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

  ProjectPages(const BuilderFonts& fonts, const WindowTheme& theme) : fonts_(fonts), theme_(theme) {}

  void Create(HWND parent, ScaledLayout& layout);
  // The tab control, the pages' corner and their pictures for the layout's new DPI, before the layout applies it.
  void Rescale();

  // A control of a page, placed relative to the page's top left (at 96 DPI); hidden unless its page is shown.
  HWND Add(int page, const wchar_t* className, const String& text, DWORD style, const ControlPlace& place, int id,
           HFONT font = nullptr, DWORD exStyle = 0, TextFit fit = TextFit::None);
  ScaledLayout& Layout() const { return *layout_; }

  void PaintFrame(HDC dc) const;
  void Show(int page);
  HWND Tabs() const { return tab_; }
  // The page that holds a control, or -1.
  int PageOf(HWND control) const;
  int Current() const { return current_; }
  // A new selection by the author; the page shown, or -1 when the notification is not a page change.
  int OnNotify(const NMHDR& header);

  // The page's heading, which names the page's list for screen readers.
  HWND Heading(int page) const { return headings_[static_cast<size_t>(page)]; }

  void SetPicture(int page, Picture picture);
  void SetDescription(int page, const String& text);

 private:
  void ShowPicture(int page);

  const BuilderFonts& fonts_;
  const WindowTheme& theme_;
  ScaledLayout* layout_ = nullptr;
  HWND parent_ = nullptr;
  HWND tab_ = nullptr;
  int origin_ = 0;  // the pages' top left corner in the layout
  int current_ = 0;
  std::array<std::vector<HWND>, kPageCount> controls_;
  std::array<HWND, kPageCount> pictures_{};
  std::array<HWND, kPageCount> headings_{};
  std::array<HWND, kPageCount> descriptions_{};
  std::array<Picture, kPageCount> shown_{};
  std::array<BitmapHandle, kPageCount> bitmaps_;
};

}  // namespace zi
