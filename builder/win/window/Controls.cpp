// Controls.cpp — CreateWindowExW for children, and the list-view and combo-box messages the pages share.
#include "builder/win/window/Controls.h"

#include <commctrl.h>

#include "common/win/WinText.h"

namespace zi {

// Creates the window's child controls and fills, reads and rescales its lists and combo boxes by
// messages, so their contents live in the controls and not here. A control starts with no size;
// the overload with a ScaledLayout registers its designed place there, while other callers must
// place it themselves. The id travels in the menu parameter, as Windows expects for a child.
// WM_SETFONT hands over only the handle, so the font must outlive its use by the control.
HWND MakeControl(HWND parent, const wchar_t* className, const String& text, DWORD style, int id, HFONT font,
                 DWORD exStyle) {
  const HWND control = CreateWindowExW(exStyle, className, W(text), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HWND MakeControl(ScaledLayout& layout, HWND parent, const wchar_t* className, const String& text, DWORD style,
                 const ControlPlace& place, int id, HFONT font, TextFit fit) {
  const HWND control = MakeControl(parent, className, text, style, id, font);
  layout.Add(control, place, fit);
  return control;
}

// An entry that doesn't exist, such as -1 for no selection, makes the length CB_ERR, which is
// negative, and gives an empty text.
String ComboEntryText(HWND combo, int entry) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0);
  if (length < 0) return {};
  // One character more than the length, for the terminator that CB_GETLBTEXT writes; the resize
  // below drops it again.
  String text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(W(text)));
  text.resize(static_cast<size_t>(length));
  return text;
}

void SetComboEntries(HWND combo, const StringList& entries) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const String& entry : entries) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(entry)));
}

void AddListColumns(HWND list, const ListColumns& columns, int dpi) {
  // A zero wParam applies the whole set of extended styles, so one set earlier and not named here
  // is cleared.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  int index = 0;
  for (const auto& [caption, width] : columns) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(caption);
    column.cx = Scaled(width, dpi);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
}

// Scales the present widths rather than the designed ones, so columns the user has dragged keep
// their proportions: 100 pixels going from 96 to 144 DPI become 150. EnumChildWindows also reaches
// nested children, and it returns only when done, so passing the address of the local change is
// sound.
void RescaleListColumns(HWND window, int oldDpi, int newDpi) {
  struct Change {
    int From, To;
  } change{oldDpi, newDpi};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpW(name, WC_LISTVIEWW) != 0) return TRUE;
        const auto& c = *reinterpret_cast<const Change*>(data);
        const auto header = reinterpret_cast<HWND>(SendMessageW(child, LVM_GETHEADER, 0, 0));
        const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < columns; ++i) {
          const auto width = static_cast<int>(SendMessageW(child, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
          SendMessageW(child, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MulDiv(width, c.To, c.From));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&change));
}

namespace {

// Empty cells add no separator: "A", "" and "C" read as "A, C". A cell longer than 511 characters
// is cut to fit the buffer.
String CellsOf(HWND list, long row) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  String cells;
  for (int column = 0; column < columns; ++column) {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    if (!cells.empty() && text[0]) cells += u", ";
    cells += FromW(text);
  }
  return cells;
}

}  // namespace

// The functions hold the list's handle and ask it at each call, so they follow later changes to
// its rows without being rebuilt.
AccessibleItems ListRows(HWND list, std::function<String(long)> name) {
  AccessibleItems rows;
  rows.Count = [list] { return static_cast<long>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); };
  rows.Name = name ? std::move(name) : [list](long row) { return CellsOf(list, row); };
  rows.State = [list](long row) {
    const auto shown =
        static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (shown & LVIS_SELECTED) state |= STATE_SYSTEM_SELECTED;
    // A list keeps its focused row when the keyboard moves elsewhere, so the row counts as focused
    // only while the list itself has the focus.
    if ((shown & LVIS_FOCUSED) && GetFocus() == list) state |= STATE_SYSTEM_FOCUSED;
    return state;
  };
  return rows;
}

// One begin-update/end-update pair around the whole rebuild, so the list never flickers.
void SetListRows(HWND list, const std::vector<StringList>& rows, const std::vector<int>& images) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    LVITEMW item{};
    // Images are optional, but when given there must be one for each row, since images[r] is not
    // checked.
    item.mask = LVIF_TEXT | (images.empty() ? 0u : LVIF_IMAGE);
    item.iItem = static_cast<int>(r);
    // Every row needs at least its caption, as at(0) throws on an empty one.
    item.pszText = const_cast<wchar_t*>(W(rows[r].at(0)));
    item.iImage = images.empty() ? 0 : images[r];
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (size_t c = 1; c < rows[r].size(); ++c) {
      LVITEMW sub{};
      sub.iSubItem = static_cast<int>(c);
      sub.pszText = const_cast<wchar_t*>(W(rows[r][c]));
      // The sub-items go to row r, which relies on the list keeping the insertion order and not
      // sorting.
      SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&sub));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Turning redraw on again doesn't repaint what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace zi
