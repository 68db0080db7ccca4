// ProjectPages.cpp — tabs that wrap onto rows, and page controls shown or hidden together.
#include "builder/win/window/ProjectPages.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

// All of these are at 96 DPI; the tab control's corner works out at 217, 94 in the parent.
constexpr int kGroupX = 200, kGroupY = 70, kGroupWidth = 595, kGroupHeight = 457;
constexpr int kTabX = kGroupX + 17, kTabY = kGroupY + 24, kTabWidth = 561, kTabHeight = 417;
constexpr char16_t kTabsName[] = u"Project Menu";  // the group's caption, which the window paints

// Tab goes straight into a TCITEMW, hence wchar_t, while the other two texts pass through Add as
// String.
struct PageHeader {
  const wchar_t* Tab;
  const char16_t* Heading;
  const char16_t* Description;
  Picture Image;
};

// An entry's index is its page number, which also picks its tab, its controls and its
// description's id, so the order here is the order of the pages. The last page starts without a
// description; SetDescription can supply one.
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

// The order matters: the tabs go in first, because the rows they wrap onto decide where the body
// begins; Rescale then measures that body and sets the origin; only then are page controls added,
// each placed from that origin.
void ProjectPages::Create(HWND parent, ScaledLayout& layout) {
  parent_ = parent;
  layout_ = &layout;
  // First in the tab order, as it stands above the pages; it never paints over them (see Rescale).
  tab_ = MakeControl(layout, parent, WC_TABCONTROLW, u"", WS_CLIPSIBLINGS | TCS_MULTILINE | WS_TABSTOP,
                     {kTabX, kTabY, kTabWidth, kTabHeight}, kTabId, fonts_.Normal.get());
  SetWindowTheme(tab_, L" ", L" ");  // the classic colours, so that the pages' labels match its body
  Describe(tab_, {.Name = FixedName(kTabsName), .Role = ROLE_SYSTEM_PAGETABLIST});
  for (int page = 0; page < kPageCount; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The structure wants a mutable pointer, but inserting a tab only reads the text.
    item.pszText = const_cast<wchar_t*>(kHeaders[static_cast<size_t>(page)].Tab);
    SendMessageW(tab_, TCM_INSERTITEMW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  }
  // A placeholder corner, which Rescale moves to the body's top left at once.
  origin_ = layout.AddOrigin({0, 0});
  Rescale();
  for (int page = 0; page < kPageCount; ++page) {
    const PageHeader& header = kHeaders[static_cast<size_t>(page)];
    // The pictures only illustrate the headings (the report's verdict is also its description): not read.
    pictures_[static_cast<size_t>(page)] = Add(page, L"STATIC", u"", SS_BITMAP, {6, 6, 64, 64}, 0);
    Describe(pictures_[static_cast<size_t>(page)], {.Hidden = true});
    // Needs the handle stored above, since ShowPicture sends the bitmap to pictures_[page].
    SetPicture(page, header.Image);
    headings_[static_cast<size_t>(page)] =
        Add(page, L"STATIC", header.Heading, SS_NOPREFIX, {80, 8, 450, 18}, 0, fonts_.Heading.get());
    descriptions_[static_cast<size_t>(page)] =
        Add(page, L"STATIC", header.Description, SS_NOPREFIX, {80, 30, 455, 42}, kDescriptionId + page);
  }
  Show(0);
}

// The tab control's body is cut out of its window region: the pages' controls lie over it, later in the tab
// order, and the tab control could otherwise paint over them.
void ProjectPages::Rescale() {
  // The tab control gets its new size first, because the client rectangle and the wrapping of the
  // tabs measured below follow from it.
  layout_->Refit(tab_);
  RECT tab{};
  GetClientRect(tab_, &tab);
  RECT area = tab;
  // With FALSE the message turns the control's whole rectangle into the area left for a page,
  // below however many rows the tabs take.
  SendMessageW(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  const HRGN outline = CreateRectRgn(0, 0, tab.right, tab.bottom);
  const HRGN body = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  CombineRgn(outline, outline, body, RGN_DIFF);
  // CombineRgn has copied the result into outline, so this region is still ours to delete.
  DeleteObject(body);
  SetWindowRgn(tab_, outline, TRUE);  // the window owns the region from here
  // Only the corner is scaled here: area is measured from the live control and is already in
  // device pixels. If the body began at 4, 46 at 96 DPI, the origin would be 217 + 4, 94 + 46,
  // that is 221, 140.
  const Box at = Scaled(Box{kTabX, kTabY, 0, 0}, layout_->Dpi());
  layout_->SetOrigin(origin_, {at.X + area.left, at.Y + area.top});
  for (int page = 0; page < kPageCount; ++page) {
    // Create calls this before the pictures exist, when every handle is still null.
    if (pictures_[static_cast<size_t>(page)]) ShowPicture(page);
  }
}

void ProjectPages::PaintFrame(HDC dc) const {
  const GroupFrame frame{{kGroupX, kGroupY, kGroupWidth, kGroupHeight}, L" Project Menu "};
  frame.Paint(dc, fonts_.Normal.get(), layout_->Dpi(), theme_);
}

// The control is made as a child of the parent window, not of the tab control, and is listed under
// its page so that Show and PageOf can find it. Create must have run, and page must lie between 0
// and kPageCount - 1, as it indexes the lists unchecked.
HWND ProjectPages::Add(int page, const wchar_t* className, const String& text, DWORD style, const ControlPlace& place,
                       int id, HFONT font, DWORD exStyle, TextFit fit) {
  const HWND control = MakeControl(parent_, className, text, style, id, font ? font : fonts_.Normal.get(), exStyle);
  layout_->Add(control, place, fit, origin_);
  if (page != current_) ShowWindow(control, SW_HIDE);
  controls_[static_cast<size_t>(page)].push_back(control);
  return control;
}

// IsChild also finds windows nested in a page's control, such as an editor inside a list. The tab
// control belongs to no page and gives -1.
int ProjectPages::PageOf(HWND control) const {
  for (int p = 0; p < kPageCount; ++p) {
    for (const HWND c : controls_[static_cast<size_t>(p)]) {
      if (c == control || IsChild(c, control)) return p;
    }
  }
  return -1;
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so a call from code does not come back through OnNotify.
void ProjectPages::Show(int page) {
  current_ = page;
  SendMessageW(tab_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (int p = 0; p < kPageCount; ++p) {
    // SW_SHOWNA shows a control without activating it.
    for (const HWND control : controls_[static_cast<size_t>(p)]) ShowWindow(control, p == page ? SW_SHOWNA : SW_HIDE);
  }
}

// By the time TCN_SELCHANGE arrives the control has already switched, so TCM_GETCURSEL gives the
// new page.
int ProjectPages::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tab_ || header.code != TCN_SELCHANGE) return -1;
  Show(static_cast<int>(SendMessageW(tab_, TCM_GETCURSEL, 0, 0)));
  return current_;
}

// The choice is remembered in shown_, from which Rescale draws the picture again at another size.
void ProjectPages::SetPicture(int page, Picture picture) {
  shown_[static_cast<size_t>(page)] = picture;
  ShowPicture(page);
}

// The 64 design pixels become 96 at 144 DPI. The bitmap stays in bitmaps_, because the static
// control displays it without taking ownership.
void ProjectPages::ShowPicture(int page) {
  const auto p = static_cast<size_t>(page);
  bitmaps_[p] =
      DrawPicture(shown_[p], Scaled(64, layout_->Dpi()), theme_.PictureOn(ColourRole::Face, ColourRole::FaceText));
  SendMessageW(pictures_[p], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmaps_[p].get()));
}

void ProjectPages::SetDescription(int page, const String& text) {
  SetText(descriptions_[static_cast<size_t>(page)], text);
}

}  // namespace zi
