// ProjectPages.cpp — tabs that wrap onto rows, and page controls shown or hidden together.
#include "builder/win/window/ProjectPages.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace zi {
namespace {

constexpr int kGroupX = 200, kGroupY = 70, kGroupWidth = 595, kGroupHeight = 457;
constexpr int kTabX = kGroupX + 17, kTabY = kGroupY + 24, kTabWidth = 561, kTabHeight = 417;

struct PageHeader {
  const wchar_t* Tab;
  const char16_t* Heading;
  const char16_t* Description;
  Picture Image;
};

constexpr std::array<PageHeader, kPageCount> kHeaders = {
    PageHeader{L"Applciation Details", u"Application Details",
               u"Complete every box below: the project cannot be compiled until they are filled in.",
               Picture::DetailsForm},
    PageHeader{L"File Explorer", u"File Explorer",
               u"This section shows you a list of files that will be installed to the end computer. This screen is "
               u"used as a guide.",
               Picture::OpenFolder},
    PageHeader{L"Application Features", u"Application Features",
               u"This section is where you can set the uninstall program information that would be found though "
               u"program information and settings, via the control panel.",
               Picture::SettingsPanel},
    PageHeader{L"Desktop Icons", u"Desktop Icons",
               u"This section is where you can place a shortcut of the icon of the file on to the users desktop. "
               u"This can be an application or just a file.",
               Picture::Desktop},
    PageHeader{L"Program Groups", u"Program Groups",
               u"A program group is a folder found in the start bar, under programs that has a collection of files "
               u"in. You can up to 32 program groups",
               Picture::ProgramGroup},
    PageHeader{L"File Associations", u"File Associations",
               u"This section is where you can link file extensions to executable files. This is similar how docx "
               u"files open with Microsoft Word. DocX files are associated with Word.EXE.",
               Picture::LinkedFiles},
    PageHeader{L"Project Information", u"Project Information", u"", Picture::GreenShield}};

}  // namespace

void ProjectPages::Create(HWND parent) {
  parent_ = parent;
  tab_ = MakeControl(parent, WC_TABCONTROLW, u"", WS_CLIPSIBLINGS | TCS_MULTILINE | WS_TABSTOP,
                     {kTabX, kTabY, kTabWidth, kTabHeight}, kTabId, fonts_.Normal.get());
  for (int page = 0; page < kPageCount; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kHeaders[static_cast<size_t>(page)].Tab);
    SendMessageW(tab_, TCM_INSERTITEMW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  }
  area_ = RECT{0, 0, kTabWidth, kTabHeight};
  SendMessageW(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area_));
  OffsetRect(&area_, kTabX, kTabY);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int page = 0; page < kPageCount; ++page) {
    const PageHeader& header = kHeaders[static_cast<size_t>(page)];
    pictures_[static_cast<size_t>(page)] = Add(page, L"STATIC", u"", SS_BITMAP, {6, 6, 64, 64}, 0);
    SetPicture(page, DrawPicture(header.Image, 64, face));
    Add(page, L"STATIC", header.Heading, SS_NOPREFIX, {80, 8, 450, 18}, 0, fonts_.Heading.get());
    descriptions_[static_cast<size_t>(page)] =
        Add(page, L"STATIC", header.Description, SS_NOPREFIX, {80, 30, 455, 42}, kDescriptionId + page);
  }
  // Under the page controls, and drawn in the classic colours so that the pages' labels match its body.
  SetWindowPos(tab_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowTheme(tab_, L" ", L" ");
  Show(0);
}

void ProjectPages::PaintFrame(HDC dc) const {
  const GroupFrame frame{{kGroupX, kGroupY, kGroupX + kGroupWidth, kGroupY + kGroupHeight}, L" Project Menu "};
  frame.Paint(dc, fonts_.Normal.get());
}

ControlPlace ProjectPages::At(const ControlPlace& place) const {
  return {area_.left + place.X, area_.top + place.Y, place.Width, place.Height};
}

HWND ProjectPages::Add(int page, const wchar_t* className, const String& text, DWORD style, const ControlPlace& place,
                       int id, HFONT font, DWORD exStyle) {
  const HWND control =
      MakeControl(parent_, className, text, style, At(place), id, font ? font : fonts_.Normal.get(), exStyle);
  if (page != current_) ShowWindow(control, SW_HIDE);
  controls_[static_cast<size_t>(page)].push_back(control);
  return control;
}

void ProjectPages::Show(int page) {
  current_ = page;
  SendMessageW(tab_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (int p = 0; p < kPageCount; ++p) {
    for (const HWND control : controls_[static_cast<size_t>(p)]) ShowWindow(control, p == page ? SW_SHOWNA : SW_HIDE);
  }
}

int ProjectPages::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tab_ || header.code != TCN_SELCHANGE) return -1;
  Show(static_cast<int>(SendMessageW(tab_, TCM_GETCURSEL, 0, 0)));
  return current_;
}

void ProjectPages::SetPicture(int page, BitmapHandle picture) {
  bitmaps_[static_cast<size_t>(page)] = std::move(picture);
  SendMessageW(pictures_[static_cast<size_t>(page)], STM_SETIMAGE, IMAGE_BITMAP,
               reinterpret_cast<LPARAM>(bitmaps_[static_cast<size_t>(page)].get()));
}

void ProjectPages::SetDescription(int page, const String& text) {
  SetText(descriptions_[static_cast<size_t>(page)], text);
}

}  // namespace zi
