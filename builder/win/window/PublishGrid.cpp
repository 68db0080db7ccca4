// PublishGrid.cpp — PublishEditor: a report list of keys and values, with an edit box or pick list over the value
// of the row being edited; the keys and clicks that choose and edit a row go to the editing state machine.
#include "builder/win/window/PublishGrid.h"

#include <commctrl.h>

#include <algorithm>

#include "common/win/AccessibleControls.h"

namespace zi {

// Builds the list before the editors, which are its children and take their font from it. The
// subclass procedures come last and receive this object's address, so it must stay in place for as
// long as the three windows live.
void PublishGrid::Create(ProjectPages& pages, BuilderWindow& window) {
  window_ = &window;
  layout_ = &pages.Layout();
  grid_ = pages.Add(
      ApplicationFeaturesPage, WC_LISTVIEWW, u"",
      WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      {8, 80, 506, 282}, kGridId);
  AddListColumns(grid_, {{L"Key", 135}, {L"Value", 347}}, pages.Layout().Dpi());
  std::vector<StringList> rows;
  // A row's number is its field's index in PublishFields; values_, the editing state and the calls
  // to the window all rely on that. Values start blank and arrive through ShowValue.
  for (const ProjectField& field : PublishFields()) rows.push_back({field.Label, u""});
  SetListRows(grid_, rows);
  FitKeyColumn();
  // The editors live inside the grid, which clips them and passes their notifications on to the window.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(grid_, WM_GETFONT, 0, 0));
  edit_ = MakeControl(grid_, L"EDIT", u"", ES_AUTOHSCROLL, kEditId, font);
  pick_ = MakeControl(grid_, L"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL, kPickId, font);
  ShowWindow(edit_, SW_HIDE);
  ShowWindow(pick_, SW_HIDE);
  const auto self = reinterpret_cast<DWORD_PTR>(this);
  SetWindowSubclass(grid_, &GridProc, 0, self);
  SetWindowSubclass(edit_, &EditorProc, 0, self);
  SetWindowSubclass(pick_, &EditorProc, 0, self);
  DescribeForScreenReaders(pages.Heading(ApplicationFeaturesPage));
}

// The names are functions, not fixed texts: they read values_ and the edited row when they are
// called, so one edit box can announce a different key for each row. A row without a stored value
// yields an empty text.
void PublishGrid::DescribeForScreenReaders(HWND heading) {
  const auto row = [this](long r) {
    const auto at = static_cast<size_t>(r);
    return at < values_.size() ? String(PublishFields()[at].Label) + u": " + values_[at] : String();
  };
  Describe(grid_, {.Name = NameOfLabel(heading), .Role = ROLE_SYSTEM_LIST, .Items = ListRows(grid_, row)});
  const auto key = [this] { return EditedKey(); };
  Describe(edit_, {.Name = key});
  Describe(pick_, {.Name = key, .Role = ROLE_SYSTEM_COMBOBOX});
}

String PublishGrid::EditedKey() const {
  const auto row = editing_.EditedRow();
  return row ? String(PublishFields()[*row].Label) : String();
}

// The column is only ever widened. If the longest label measures 130 pixels at 96 DPI, 130 + 2 * 6
// = 142 exceeds a column of 135, which grows to 142; a label of 100 leaves it alone.
void PublishGrid::FitKeyColumn() {
  int widest = 0;
  for (const ProjectField& field : PublishFields()) {
    const auto key = reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(field.Label));
    widest = std::max(widest, static_cast<int>(SendMessageW(grid_, LVM_GETSTRINGWIDTHW, 0, key)));
  }
  const auto now = static_cast<int>(SendMessageW(grid_, LVM_GETCOLUMNWIDTH, 0, 0));
  // The list draws its cell text between margins of about six pixels on each side.
  const int needed = widest + 2 * Scaled(6, layout_->Dpi());
  if (needed > now) SendMessageW(grid_, LVM_SETCOLUMNWIDTH, 0, needed);
}

// The search starts before the first row; the list allows a single selection, so the first hit is
// the only one.
std::optional<size_t> PublishGrid::SelectedRow() const {
  const auto row = SendMessageW(grid_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  return row >= 0 ? std::optional<size_t>(static_cast<size_t>(row)) : std::nullopt;
}

void PublishGrid::PlaceEditor(size_t row) {
  // The message reads its question from the rectangle itself: left holds the part wanted and top
  // the column, here 1 for the value. The reply overwrites both.
  RECT cell{LVIR_BOUNDS, 1, 0, 0};
  SendMessageW(grid_, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
  const bool pick = StyleOf(row) == PublishRowStyle::PickList;
  const HWND editor = pick ? pick_ : edit_;
  RECT client{};
  GetClientRect(grid_, &client);
  // A combo box's height includes its dropped list, so it gets all the room down to the grid's
  // bottom: with a client height of 280 and a cell top of 60, that is 220. The edit box covers
  // only its row and one pixel more.
  const int height = pick ? client.bottom - cell.top : cell.bottom - cell.top + 1;
  SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_SHOWWINDOW);
}

// For a pick list the text is ignored and the entry equal to the stored value is selected; if none
// matches, CB_ERR is -1, which clears the selection.
void PublishGrid::OpenEditor(size_t row, PublishRowStyle style, const String& text) {
  PlaceEditor(row);
  if (style == PublishRowStyle::PickList) {
    const LRESULT entry =
        SendMessageW(pick_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(W(values_[row])));
    SendMessageW(pick_, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    SetFocus(pick_);
    return;
  }
  SetTextQuietly(edit_, text, showing_);
  // The caret goes to the end, so that the next character typed follows the one that began the
  // edit.
  const auto end = static_cast<WPARAM>(text.size());
  SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
  SetFocus(edit_);
  // An edit begun by typing a character has already changed the value.
  if (text != values_[row]) {
    // The box was filled quietly, so OnCommand reports nothing for this first change and the
    // window is told here.
    window_->PublishDetailEdited(row, text);
    ShowValue(row, text);
  }
}

void PublishGrid::CloseEditor() {
  // Read before hiding, as hiding the focused window can move the focus. An editor that loses it
  // gets WM_KILLFOCUS, so EditorLeft may be called while this method is still running.
  const HWND focus = GetFocus();
  ShowWindow(edit_, SW_HIDE);
  ShowWindow(pick_, SW_HIDE);
  if (focus == edit_ || focus == pick_) SetFocus(grid_);
}

void PublishGrid::Restore(size_t row, const String& value) { window_->PublishDetailRestored(row, value); }

// Stores the value, then shows it in the list and, if this row is open in the edit box, there too.
// The box is written only when its text differs: while the author types it already matches, and
// setting it again would move the caret.
void PublishGrid::ShowValue(size_t row, const String& value) {
  values_[row] = value;
  LVITEMW sub{};
  sub.iSubItem = 1;
  sub.pszText = const_cast<wchar_t*>(W(values_[row]));
  SendMessageW(grid_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
  if (editing_.EditedRow() == row && StyleOf(row) == PublishRowStyle::Editable && TextOf(edit_) != value) {
    SetTextQuietly(edit_, value, showing_);
  }
}

void PublishGrid::ShowDisplayIconChoices(const StringList& choices) { SetComboEntries(pick_, choices); }

// Only the row being edited ever receives what is typed.
bool PublishGrid::OnCommand(int id, int notification, BuilderWindow& window) {
  if (id == kEditId) {
    const auto row = editing_.EditedRow();
    // showing_ marks text set by the program, which also raises EN_CHANGE and must not count as
    // typing.
    if (notification == EN_CHANGE && !showing_ && row) {
      const String typed = TextOf(edit_);
      window.PublishDetailEdited(*row, typed);
      ShowValue(*row, typed);
    }
    return true;
  }
  if (id == kPickId) {
    if (notification == CBN_SELCHANGE) {
      // Only the entry's index is passed on; nothing is stored in values_ here.
      window.DisplayIconPicked(static_cast<int>(SendMessageW(pick_, CB_GETCURSEL, 0, 0)));
    }
    return true;
  }
  return false;
}

bool PublishGrid::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != grid_) return false;
  switch (header.code) {
    case LVN_ITEMCHANGED:
      // The selection is asked for afresh, because moving between rows raises several of these
      // notifications and in between there may be no selected row.
      editing_.Selected(SelectedRow());
      break;
    case NM_SETFOCUS:
      // Arriving by Tab with nothing chosen, the first row is chosen, so that typing has a row to go to.
      if (!SelectedRow()) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        // This raises LVN_ITEMCHANGED in turn, through which the editing state learns of the row.
        SendMessageW(grid_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
      }
      break;
    case LVN_BEGINSCROLL:
    case LVN_ENDSCROLL:
      // The editor is a window of its own and does not scroll with the cells, so it is put back
      // over its row.
      if (const auto row = editing_.EditedRow()) PlaceEditor(*row);
      break;
    default:
      break;
  }
  return true;
}

// WM_NCDESTROY is the last message a window gets; the subclass is taken off there, and the message
// still goes on to the default handling.
LRESULT CALLBACK PublishGrid::GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(grid, &GridProc, 0);
  return reinterpret_cast<PublishGrid*>(self)->OnGridMessage(message, wParam, lParam);
}

LRESULT CALLBACK PublishGrid::EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(editor, &EditorProc, 0);
  return reinterpret_cast<PublishGrid*>(self)->OnEditorMessage(editor, message, wParam, lParam);
}

// F2 and Enter edit the chosen row, a typed character starts its edit (never a jump to a row by its first
// letter), and a second click on the chosen row edits it; the editors' notifications go on to the window.
LRESULT PublishGrid::OnGridMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The editors notify their parent, which is the grid; without this hop their changes would
      // not reach the window.
      return SendMessageW(GetParent(grid_), message, wParam, lParam);
    case WM_GETDLGCODE:
      // lParam is set only when the dialog code asks about a particular message. Claiming Enter
      // keeps it from pressing the default button instead.
      if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN && wParam == VK_RETURN) {
        return DLGC_WANTMESSAGE | DefSubclassProc(grid_, message, wParam, lParam);
      }
      break;
    case WM_KEYDOWN:
      // A key the editing state does not take falls through to the list.
      if (wParam == VK_F2 && editing_.Key(GridKey::F2)) return 0;
      if (wParam == VK_RETURN && editing_.Key(GridKey::Enter)) return 0;
      break;
    case WM_CHAR:
      // Printable characters stop here even if no edit starts, which keeps the list's own search
      // by letter from running. Control characters other than Enter go on to the list.
      if (wParam >= 32 || wParam == VK_RETURN) {
        if (wParam >= 32) editing_.Typed(static_cast<char16_t>(wParam));
        return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      LVHITTESTINFO hit{};
      hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // The sub-item test also finds the row for a click in the value column; a click below the
      // rows gives -1.
      const auto row = SendMessageW(grid_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      // Clicked runs before the list handles the button, while the selection is still the one from
      // before this click. The default handling may then select the row and raise LVN_ITEMCHANGED,
      // all before ClickDone.
      if (row >= 0) editing_.Clicked(static_cast<size_t>(row));
      const LRESULT result = DefSubclassProc(grid_, message, wParam, lParam);
      editing_.ClickDone();
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(grid_, message, wParam, lParam);
}

// Enter keeps the edit and Escape puts the value back; leaving the editor keeps it.
LRESULT PublishGrid::OnEditorMessage(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  // While the pick list is dropped, Enter and Escape belong to it: they choose or dismiss an entry
  // and do not end the edit.
  const bool dropped = editor == pick_ && SendMessageW(pick_, CB_GETDROPPEDSTATE, 0, 0);
  switch (message) {
    case WM_GETDLGCODE:
      if (!dropped && lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
          (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        return DLGC_WANTMESSAGE | DefSubclassProc(editor, message, wParam, lParam);
      }
      break;
    case WM_KEYDOWN:
      if (!dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        editing_.Key(wParam == VK_RETURN ? GridKey::Enter : GridKey::Escape);
        return 0;
      }
      break;
    case WM_CHAR:
      // The key press was dealt with in WM_KEYDOWN; passed on, its character would make a
      // single-line edit box beep.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
      break;
    case WM_KILLFOCUS:
      // Losing the focus while the list is dropped does not count as leaving the pick list.
      if (editor == edit_ || !dropped) editing_.EditorLeft();
      break;
    default:
      break;
  }
  return DefSubclassProc(editor, message, wParam, lParam);
}

}  // namespace zi
