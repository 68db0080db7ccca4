// DetailsPage.cpp — one row per value: label, box, and the file rows' buttons.
#include "builder/win/window/DetailsPage.h"

#include <array>

#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

enum class Action { Browse, Clear };
struct FileButton {
  const char16_t* Caption;  // one access key per button on the page
  FileRow Row;
  Action Does;
  int X;
};

// Four Browse buttons; three Clear buttons (the archive has none); in the order they stand on the page.
constexpr std::array<FileButton, 7> kButtons = {FileButton{u"&Browse", FileRow::Rar, Action::Browse, 430},
                                                FileButton{u"Br&owse", FileRow::Eula, Action::Browse, 430},
                                                FileButton{u"&Clear", FileRow::Eula, Action::Clear, 488},
                                                FileButton{u"Bro&wse", FileRow::Logo, Action::Browse, 430},
                                                FileButton{u"C&lear", FileRow::Logo, Action::Clear, 488},
                                                FileButton{u"Brow&se", FileRow::ExeIcon, Action::Browse, 430},
                                                FileButton{u"Cle&ar", FileRow::ExeIcon, Action::Clear, 488}};

// A list of the page's options: its control, and what picking an entry tells the window.
struct ListRow {
  int Id;
  HWND Control;
  void (BuilderWindow::*Picked)(size_t);
};

constexpr int kTop = 86, kRowHeight = 30, kBoxX = 120, kBoxRight = 424;
constexpr int kButtonId = DetailsPage::kFirstId + 20;

int RowTop(size_t row) { return kTop + static_cast<int>(row) * kRowHeight; }

}  // namespace

// Row by row, so that the tab order follows the page: each label just before its box, then the row's buttons.
void DetailsPage::Create(ProjectPages& pages) {
  HWND programFiles = nullptr;
  for (size_t r = 0; r < std::size(kDetailBoxes); ++r) {
    const DetailBox detail = kDetailBoxes[r];
    const int boxX = detail == DetailBox::PathName ? 214 : kBoxX;
    const Box box{boxX, RowTop(r), kBoxRight - boxX, 21};
    if (detail == DetailBox::PathName) {
      programFiles = pages.Add(ApplicationDetailsPage, L"STATIC", u"C:\\Program Files\\", SS_NOPREFIX,
                               {kBoxX, RowTop(r) + 3, 92, 14}, 0, nullptr, 0, TextFit::Widen);
    }
    // The label's access key takes the focus to the row's box.
    const HWND label = pages.Add(ApplicationDetailsPage, L"STATIC", BoundValue(detail).Label, 0,
                                 {8, RowTop(r) + 3, 110, 14}, 0, nullptr, 0, TextFit::Widen);
    const DWORD readOnly = IsTypedInto(detail) ? 0 : ES_READONLY;
    const HWND edit =
        pages.Add(ApplicationDetailsPage, L"EDIT", u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | readOnly, box,
                  kFirstId + static_cast<int>(r));
    boxes_[detail] = edit;
    // A box starts after its label (the path box after the fixed Program Files text), however wide it is drawn.
    pages.Layout().Follow(edit, detail == DetailBox::PathName ? programFiles : label, 2);
    for (size_t b = 0; b < kButtons.size(); ++b) {
      const FileButton& button = kButtons[b];
      if (3 + static_cast<size_t>(button.Row) != r) continue;
      pages.Add(ApplicationDetailsPage, L"BUTTON", button.Caption, WS_TABSTOP | BS_PUSHBUTTON,
                {button.X, RowTop(r) - 1, 54, 23}, kButtonId + static_cast<int>(b));
    }
  }
  const size_t options = std::size(kDetailBoxes);
  scope_ = CreateListRow(pages, RowTop(options), OptionFields()[0], kScopeId);
  for (const ScopeChoice& choice : kScopeChoices) {
    SendMessageW(scope_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(String(choice.Text))));
  }
  mainProgram_ = CreateListRow(pages, RowTop(options + 1), OptionFields()[1], kMainProgramId);
  language_ = CreateListRow(pages, RowTop(options + 2), OptionFields()[2], kLanguageId);
  for (const String& choice : LanguageChoices()) {
    SendMessageW(language_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(choice)));
  }
}

// An option's row: its label, then a list that holds only its choices.
HWND DetailsPage::CreateListRow(ProjectPages& pages, int top, const ProjectField& value, int id) {
  const HWND label = pages.Add(ApplicationDetailsPage, L"STATIC", value.Label, 0, {8, top + 3, 110, 14}, 0, nullptr, 0,
                               TextFit::Widen);
  const HWND list = pages.Add(ApplicationDetailsPage, L"COMBOBOX", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                              {kBoxX, top, kBoxRight - kBoxX, 120}, id);
  pages.Layout().Follow(list, label, 2);
  Describe(list, {.Name = NameOfLabel(label), .Role = ROLE_SYSTEM_COMBOBOX});
  return list;
}

void DetailsPage::ShowScope(std::optional<size_t> choice) {
  SendMessageW(scope_, CB_SETCURSEL, choice ? static_cast<WPARAM>(*choice) : static_cast<WPARAM>(-1), 0);
}

void DetailsPage::ShowMainProgramChoices(const StringList& choices) {
  SendMessageW(mainProgram_, CB_RESETCONTENT, 0, 0);
  for (const String& choice : choices) {
    SendMessageW(mainProgram_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(choice)));
  }
}

void DetailsPage::ShowMainProgram(std::optional<size_t> choice) {
  SendMessageW(mainProgram_, CB_SETCURSEL, choice ? static_cast<WPARAM>(*choice) : static_cast<WPARAM>(-1), 0);
}

void DetailsPage::ShowLanguage(std::optional<size_t> choice) {
  SendMessageW(language_, CB_SETCURSEL, choice ? static_cast<WPARAM>(*choice) : static_cast<WPARAM>(-1), 0);
}

void DetailsPage::Show(DetailBox box, const String& text) { SetTextQuietly(boxes_.at(box), text, showing_); }

bool DetailsPage::OnCommand(int id, int notification, BuilderWindow& window) {
  const std::array<ListRow, 3> lists = {ListRow{kScopeId, scope_, &BuilderWindow::InstallScopePicked},
                                        ListRow{kMainProgramId, mainProgram_, &BuilderWindow::MainProgramPicked},
                                        ListRow{kLanguageId, language_, &BuilderWindow::InstallerLanguagePicked}};
  for (const ListRow& list : lists) {
    if (id != list.Id) continue;
    const LRESULT picked = SendMessageW(list.Control, CB_GETCURSEL, 0, 0);
    if (notification == CBN_SELCHANGE && picked >= 0) (window.*list.Picked)(static_cast<size_t>(picked));
    return true;
  }
  const int button = id - kButtonId;
  if (button >= 0 && button < static_cast<int>(kButtons.size())) {
    if (notification != BN_CLICKED) return true;
    const FileButton& pressed = kButtons[static_cast<size_t>(button)];
    pressed.Does == Action::Browse ? window.Browse(pressed.Row) : window.Clear(pressed.Row);
    return true;
  }
  const int row = id - kFirstId;
  if (row < 0 || row >= static_cast<int>(std::size(kDetailBoxes))) return false;
  if (notification == EN_CHANGE && !showing_) {
    const DetailBox box = kDetailBoxes[static_cast<size_t>(row)];
    window.DetailChanged(box, TextOf(boxes_.at(box)));
  }
  return true;
}

}  // namespace zi
