// DetailsPage.cpp — one row per value: label, box, and the file rows' buttons.
#include "builder/win/window/DetailsPage.h"

#include <array>

namespace zi {
namespace {

struct DetailRow {
  const char16_t* Label;
  DetailBox Box;
  int BoxX;  // the path row starts its box after the fixed Program Files text
};

constexpr std::array<DetailRow, 7> kRows = {
    DetailRow{u"Application Name :", DetailBox::ApplicationName, 120}, DetailRow{u"Path Name :", DetailBox::PathName, 214},
    DetailRow{u"Uninstall Key :", DetailBox::UninstallKey, 120},    DetailRow{u"RAR Filename :", DetailBox::RarFileName, 120},
    DetailRow{u"EULA File Name :", DetailBox::EulaFileName, 120},   DetailRow{u"Logo File Name :", DetailBox::LogoFileName, 120},
    DetailRow{u"EXE Icon :", DetailBox::ExeIcon, 120}};

enum class Action { Browse, Clear };
struct FileButton {
  const char16_t* Caption;
  FileRow Row;
  Action Does;
  int X;
};

// Four Browse buttons; three Clear buttons (the archive has none).
constexpr std::array<FileButton, 7> kButtons = {FileButton{u"Browse", FileRow::Rar, Action::Browse, 430},
                                                FileButton{u"Browse", FileRow::Eula, Action::Browse, 430},
                                                FileButton{u"Browse", FileRow::Logo, Action::Browse, 430},
                                                FileButton{u"Browse", FileRow::ExeIcon, Action::Browse, 430},
                                                FileButton{u"Clear", FileRow::Eula, Action::Clear, 488},
                                                FileButton{u"Clear", FileRow::Logo, Action::Clear, 488},
                                                FileButton{u"Clear", FileRow::ExeIcon, Action::Clear, 488}};

constexpr int kTop = 86, kRowHeight = 30, kBoxRight = 424;
constexpr int kButtonId = DetailsPage::kFirstId + 20;

int RowTop(size_t row) { return kTop + static_cast<int>(row) * kRowHeight; }

}  // namespace

void DetailsPage::Create(ProjectPages& pages) {
  for (size_t r = 0; r < kRows.size(); ++r) {
    const DetailRow& row = kRows[r];
    pages.Add(ApplicationDetailsPage, L"STATIC", row.Label, SS_NOPREFIX, {8, RowTop(r) + 3, 110, 14}, 0);
    const DWORD readOnly = IsTypedInto(row.Box) ? 0 : ES_READONLY;
    boxes_[row.Box] =
        pages.Add(ApplicationDetailsPage, L"EDIT", u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | readOnly,
                  {row.BoxX, RowTop(r), kBoxRight - row.BoxX, 21}, kFirstId + static_cast<int>(r));
  }
  pages.Add(ApplicationDetailsPage, L"STATIC", u"C:\\Program Files\\", SS_NOPREFIX, {120, RowTop(1) + 3, 92, 14}, 0);
  for (size_t b = 0; b < kButtons.size(); ++b) {
    const FileButton& button = kButtons[b];
    const size_t row = 3 + static_cast<size_t>(button.Row);
    pages.Add(ApplicationDetailsPage, L"BUTTON", button.Caption, WS_TABSTOP | BS_PUSHBUTTON,
              {button.X, RowTop(row) - 1, 54, 23}, kButtonId + static_cast<int>(b));
  }
}

void DetailsPage::Show(DetailBox box, const String& text) { SetTextQuietly(boxes_.at(box), text, showing_); }

bool DetailsPage::OnCommand(int id, int notification, BuilderWindow& window) {
  const int button = id - kButtonId;
  if (button >= 0 && button < static_cast<int>(kButtons.size())) {
    if (notification != BN_CLICKED) return true;
    const FileButton& pressed = kButtons[static_cast<size_t>(button)];
    pressed.Does == Action::Browse ? window.Browse(pressed.Row) : window.Clear(pressed.Row);
    return true;
  }
  const int row = id - kFirstId;
  if (row < 0 || row >= static_cast<int>(kRows.size())) return false;
  if (notification == EN_CHANGE && !showing_) {
    const DetailBox box = kRows[static_cast<size_t>(row)].Box;
    window.DetailChanged(box, TextOf(boxes_.at(box)));
  }
  return true;
}

}  // namespace zi
