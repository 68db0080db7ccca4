// ItemPages.cpp — the editors' inputs, buttons, lists and totals, with the shared pop-up menu.
#include "builder/win/window/ItemPages.h"

#include <commctrl.h>

#include <algorithm>

#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

// Runs three similar editor pages from one table: Layouts says which inputs, button and list each
// page has, and Create turns that into controls kept in pages_. One index ties Layouts, pages_ and
// kItemLists together, and the control ids are worked out from it. The Show methods carry an
// editor's state to the controls; OnCommand and OnNotify carry the user's actions back to the
// editor. Text written by the window itself is marked with showing_, so that it does not return as
// typing.
enum class InputControl { Text, FileList, GroupName };

struct InputLayout {
  const char16_t* Label;  // "&" marks the access key, which takes the focus to the input
  InputControl Kind;
  int Y, Width;
};

struct PageLayout {
  BuilderPage Page;
  std::vector<InputLayout> Inputs;  // in the editor's input order
  int ButtonY, ListY;
  ListColumns Columns;
};

// Entry p has to describe the same page as kItemLists[p] and pages_[p]; since Of casts an ItemList
// straight to an index, a changed order here would give an editor another page's inputs.
const std::array<PageLayout, 3>& Layouts() {
  static const std::array<PageLayout, 3> layouts = {
      PageLayout{
          DesktopIconsPage,
          {{u"Application &Title :", InputControl::Text, 108, 250}, {u"&File Name :", InputControl::FileList, 80, 250}},
          106,
          140,
          {{L"Application Title", 250}, {L"File Name", 250}}},
      PageLayout{ProgramGroupsPage,
                 {{u"Shortcut &Title :", InputControl::Text, 107, 250},
                  {u"Shortcut &File :", InputControl::FileList, 80, 250},
                  {u"&Group Name :", InputControl::GroupName, 134, 250}},
                 132,
                 166,
                 {{L"Group Name", 125}, {L"Short Cut Title", 125}, {L"Short Cut File", 250}}},
      PageLayout{FileAssociationsPage,
                 {{u"E&xtention :", InputControl::Text, 80, 60},
                  {u"&Description :", InputControl::Text, 107, 250},
                  {u"&Icon File :", InputControl::FileList, 134, 250},
                  {u"&Exe File :", InputControl::FileList, 161, 250}},
                 159,
                 194,
                 {{L"Ext", 55}, {L"Description", 225}, {L"Icon File", 100}, {L"Exe File", 100}}}};
  return layouts;
}

constexpr int kInputX = 110, kListBottom = 338;

// A list whose value is 1 has inputs from 810, so its third input is 812, its total 817, its
// button 818 and its list 819. A page can thus hold seven inputs, 0 to 6, before an id is used
// twice.
int PageInputId(size_t page, size_t input) { return ItemPages::InputId(kItemLists[page], static_cast<int>(input)); }
int PageButtonId(size_t page) { return ItemPages::ButtonId(kItemLists[page]); }
int PageListId(size_t page) { return ItemPages::ListId(kItemLists[page]); }
int PageTotalId(size_t page) { return ItemPages::TotalId(kItemLists[page]); }

HWND MakeInput(ProjectPages& pages, BuilderPage page, const InputLayout& input, int id) {
  // The height of a combo box includes its dropped list, hence 220 against the 21 of an edit box.
  const ControlPlace place{kInputX, input.Y, input.Width, input.Kind == InputControl::Text ? 21 : 220};
  switch (input.Kind) {
    case InputControl::Text:
      return pages.Add(page, L"EDIT", u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, place, id);
    case InputControl::FileList:
      return pages.Add(page, L"COMBOBOX", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, place, id);
    case InputControl::GroupName:
      break;
  }
  return pages.Add(page, L"COMBOBOX", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, place, id);
}

}  // namespace

// The inputs are made top to bottom, each just after its label, so that the tab order and the access keys
// follow the page; the editor still numbers them in its own order.
void ItemPages::Create(ProjectPages& pages) {
  layout_ = &pages.Layout();
  const int dpi = layout_->Dpi();
  for (size_t p = 0; p < pages_.size(); ++p) {
    const PageLayout& layout = Layouts()[p];
    Page& page = pages_[p];
    page.Inputs.resize(layout.Inputs.size());
    std::vector<size_t> order(layout.Inputs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The desktop page has its inputs at 108 and 80, so order becomes {1, 0}: the file list is
    // made first but still stored as Inputs[1].
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return layout.Inputs[a].Y < layout.Inputs[b].Y; });
    for (const size_t i : order) {
      const InputLayout& input = layout.Inputs[i];
      const HWND label =
          pages.Add(layout.Page, L"STATIC", input.Label, 0, {8, input.Y + 3, 100, 14}, 0, nullptr, 0, TextFit::Widen);
      page.Inputs[i] = MakeInput(pages, layout.Page, input, PageInputId(p, i));
      pages.Layout().Follow(page.Inputs[i], label, 2);
      // Edit boxes take their label's name from the system; combo boxes are named here, as not every system does.
      if (input.Kind != InputControl::Text) {
        Describe(page.Inputs[i], {.Name = NameOfLabel(label), .Role = ROLE_SYSTEM_COMBOBOX});
      }
      // The hint starts 8 pixels right of the first box, 110 + 60 + 8 = 178, and 3 below its top
      // like the labels.
      if (layout.Page == FileAssociationsPage && i == 0) {
        pages.Add(layout.Page, L"STATIC", u"Use this format .ABC Do not use a star", SS_NOPREFIX, {178, 83, 250, 14}, 0,
                  nullptr, 0, TextFit::Widen);
      }
    }
    page.Button = pages.Add(layout.Page, L"BUTTON", u"&Add", WS_TABSTOP | BS_PUSHBUTTON, {370, layout.ButtonY, 75, 25},
                            PageButtonId(p), nullptr, 0, TextFit::Widen);
    page.List = pages.Add(layout.Page, WC_LISTVIEWW, u"",
                          WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                          {8, layout.ListY, 537, kListBottom - layout.ListY}, PageListId(p));
    AddListColumns(page.List, layout.Columns, dpi);
    Describe(page.List,
             {.Name = NameOfLabel(pages.Heading(layout.Page)), .Role = ROLE_SYSTEM_LIST, .Items = ListRows(page.List)});
    page.Total = pages.Add(layout.Page, L"STATIC", u"", SS_NOPREFIX, {8, kListBottom + 8, 300, 14}, PageTotalId(p));
  }
}

void ItemPages::ShowRows(ItemList list, const std::vector<StringList>& rows) { SetListRows(Of(list).List, rows); }

void ItemPages::ShowTotal(ItemList list, const String& text) { SetText(Of(list).Total, text); }

// The button is refitted after its caption changes, as its width depends on the text. Outside Add
// mode the list is disabled, so the user cannot pick another row there. Needs Create to have set
// layout_.
void ItemPages::ShowMode(ItemList list, EditorMode mode) {
  String caption(u"&");
  caption.append(ButtonCaption(mode));
  SetText(Of(list).Button, caption);
  layout_->Refit(Of(list).Button);
  EnableWindow(Of(list).List, mode == EditorMode::Add);
}

void ItemPages::SetInputText(HWND input, const String& text) { SetTextQuietly(input, text, showing_); }

void ItemPages::ShowInputText(ItemList list, int input, const String& text) {
  SetInputText(Of(list).Inputs.at(static_cast<size_t>(input)), text);
}

// No entry becomes -1, which clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this
// does not come back through InputChanged and needs no showing_ guard.
void ItemPages::ShowSelection(ItemList list, int input, std::optional<int> entry) {
  SendMessageW(Of(list).Inputs.at(static_cast<size_t>(input)), CB_SETCURSEL, static_cast<WPARAM>(entry.value_or(-1)),
               0);
}

// The group name box keeps what was typed in it while its choices are replaced.
void ItemPages::ShowChoices(ItemList list, int input, const StringList& choices) {
  const HWND combo = Of(list).Inputs.at(static_cast<size_t>(input));
  const String typed = TextOf(combo);
  SetComboEntries(combo, choices);
  // CBS_DROPDOWNLIST is 3 and shares a bit with CBS_DROPDOWN, which is 2, so the whole value is
  // compared; a plain nonzero test would also take the group name box for a file list.
  if ((GetWindowLongPtrW(combo, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) return;
  SetInputText(combo, typed);
}

// True means the id belongs to these pages, even when the notification calls for nothing. The menu
// items carry no page, so they go to the editors as a whole.
bool ItemPages::OnCommand(int id, int notification, ItemEditors& editors) {
  if (id == kEditThisItem || id == kDeleteThisItem) {
    id == kEditThisItem ? editors.EditThisItem() : editors.DeleteThisItem();
    return true;
  }
  for (size_t p = 0; p < pages_.size(); ++p) {
    ItemEditor& editor = editors.Editor(kItemLists[p]);
    if (id == PageButtonId(p)) {
      if (notification == BN_CLICKED) editor.ButtonClick();
      return true;
    }
    for (size_t i = 0; i < pages_[p].Inputs.size(); ++i) {
      if (id != PageInputId(p, i)) continue;
      InputChanged(editor, p, i, notification);
      return true;
    }
  }
  return false;
}

// A file chosen from a list, a group name typed or chosen, or a text box edited by the author.
void ItemPages::InputChanged(ItemEditor& editor, size_t page, size_t index, int notification) {
  const HWND control = pages_[page].Inputs[index];
  const InputControl kind = Layouts()[page].Inputs[index].Kind;
  const int input = static_cast<int>(index);
  // Read before the kind is checked, but used just for the two combo kinds; CB_ERR, -1, means that
  // nothing is chosen.
  const auto entry = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  if (kind == InputControl::FileList && notification == CBN_SELCHANGE) {
    editor.EntryChosen(input, entry >= 0 ? std::optional<int>(entry) : std::nullopt);
  } else if (kind == InputControl::GroupName && notification == CBN_SELCHANGE && entry >= 0) {
    // At CBN_SELCHANGE the edit part still holds the old text, so the name is taken from the
    // chosen entry.
    editor.TextChanged(input, ComboEntryText(control, entry));
  } else if (!showing_ && (notification == EN_CHANGE || notification == CBN_EDITCHANGE)) {
    editor.TextChanged(input, TextOf(control));
  }
}

bool ItemPages::OnNotify(const NMHDR& header, ItemEditors& editors) {
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (header.hwndFrom != pages_[p].List) continue;
    if (header.code == LVN_ITEMCHANGED) {
      // A move from one row to another reports both the row that lost the selection and the one
      // that gained it, so the list is asked for its present state; -1 means no row.
      const auto selected =
          static_cast<int>(SendMessageW(pages_[p].List, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
      editors.Editor(kItemLists[p]).RowSelected(selected >= 0 ? std::optional<int>(selected) : std::nullopt);
    }
    return true;
  }
  return false;
}

HWND ItemPages::ButtonOf(int page) const {
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (Layouts()[p].Page == page) return pages_[p].Button;
  }
  return nullptr;
}

bool ItemPages::OnContextMenu(HWND control, int x, int y) {
  bool isList = false;
  for (const Page& page : pages_) isList = isList || page.List == control;
  if (!isList) return false;
  // Both are -1 when the menu was asked for by keyboard; it then opens just inside the list's top
  // left corner.
  if (x == -1 && y == -1) {
    RECT r{};
    GetWindowRect(control, &r);
    x = r.left + 8;
    y = r.top + 8;
  }
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kEditThisItem, L"Edit This Item");
  AppendMenuW(menu, MF_STRING, kDeleteThisItem, L"Delete This Item");
  // Without TPM_RETURNCMD the choice reaches the list's parent as WM_COMMAND, and from there
  // OnCommand; the ids are the same for all three lists.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, GetParent(control), nullptr);
  DestroyMenu(menu);
  return true;
}

}  // namespace zi
