// PublishGrid.cpp — PublishEditor: a report list of keys and values, with an edit box or pick list over the value.
#include "builder/win/window/PublishGrid.h"

#include <commctrl.h>

namespace zi {
namespace {

LRESULT CALLBACK PassNotifications(HWND grid, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_COMMAND) return SendMessageW(GetParent(grid), message, wParam, lParam);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(grid, &PassNotifications, 0);
  return DefSubclassProc(grid, message, wParam, lParam);
}

}  // namespace

void PublishGrid::Create(ProjectPages& pages) {
  grid_ = pages.Add(
      ApplicationFeaturesPage, WC_LISTVIEWW, u"",
      WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      {8, 80, 506, 282}, kGridId);
  AddListColumns(grid_, {{L"Key", 135}, {L"Value", 347}});
  std::vector<StringList> rows;
  for (const char16_t* key : kPublishDetailKeys) rows.push_back({key, u""});
  SetListRows(grid_, rows);
  // The editors live inside the grid, which clips them and passes their notifications on to the window.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(grid_, WM_GETFONT, 0, 0));
  edit_ = MakeControl(grid_, L"EDIT", u"", ES_AUTOHSCROLL, {0, 0, 0, 0}, kEditId, font);
  pick_ = MakeControl(grid_, L"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL, {0, 0, 0, 200}, kPickId, font);
  ShowWindow(edit_, SW_HIDE);
  ShowWindow(pick_, SW_HIDE);
  SetWindowSubclass(grid_, &PassNotifications, 0, 0);
}

RECT PublishGrid::ValueCell(size_t row) const {
  RECT cell{LVIR_BOUNDS, 1, 0, 0};
  SendMessageW(grid_, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
  return cell;
}

// Moves the row's editor over its value cell; the read-only row gets none.
void PublishGrid::Edit(size_t row) {
  row_ = row;
  ShowWindow(edit_, SW_HIDE);
  ShowWindow(pick_, SW_HIDE);
  const PublishRowStyle style = StyleOf(row);
  if (style == PublishRowStyle::ReadOnly) return;
  const HWND editor = style == PublishRowStyle::PickList ? pick_ : edit_;
  const RECT cell = ValueCell(row);
  const int height = style == PublishRowStyle::PickList ? 200 : cell.bottom - cell.top + 1;
  SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_SHOWWINDOW);
  if (style == PublishRowStyle::PickList) {
    const LRESULT entry =
        SendMessageW(pick_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(W(values_[row])));
    SendMessageW(pick_, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  }
  if (style == PublishRowStyle::Editable) {
    SetTextQuietly(edit_, values_[row], showing_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
  }
  SetFocus(editor);
}

void PublishGrid::ShowValue(size_t row, const String& value) {
  values_[row] = value;
  LVITEMW sub{};
  sub.iSubItem = 1;
  sub.pszText = const_cast<wchar_t*>(W(values_[row]));
  SendMessageW(grid_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
  if (row_ == row && StyleOf(row) == PublishRowStyle::Editable && TextOf(edit_) != value) {
    SetTextQuietly(edit_, value, showing_);
  }
}

void PublishGrid::ShowDisplayIconChoices(const StringList& choices) { SetComboEntries(pick_, choices); }

bool PublishGrid::OnCommand(int id, int notification, BuilderWindow& window) {
  if (id == kEditId) {
    if (notification == EN_CHANGE && !showing_ && row_) {
      const String typed = TextOf(edit_);
      window.PublishDetailEdited(*row_, typed);
      ShowValue(*row_, typed);
    }
    return true;
  }
  if (id == kPickId) {
    if (notification == CBN_SELCHANGE) {
      window.DisplayIconPicked(static_cast<int>(SendMessageW(pick_, CB_GETCURSEL, 0, 0)));
    }
    return true;
  }
  return false;
}

bool PublishGrid::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != grid_) return false;
  if (header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) && change.iItem >= 0) {
      Edit(static_cast<size_t>(change.iItem));
    }
  }
  if (header.code == LVN_BEGINSCROLL || header.code == LVN_ENDSCROLL) {
    if (row_) Edit(*row_);
  }
  return true;
}

}  // namespace zi
