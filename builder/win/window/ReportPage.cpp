// ReportPage.cpp — the findings list with its images, the counts' captions and figures, and the verdict in the page's
// picture and line.
#include "builder/win/window/ReportPage.h"

#include <commctrl.h>

#include "builder/core/ItemEditors.h"
#include "common/win/AccessibleControls.h"

namespace zi {
namespace {

constexpr std::array<Picture, 3> kVerdictPictures = {Picture::GreenShield, Picture::OrangeShield, Picture::RedSign};

}  // namespace

void ReportPage::Create(ProjectPages& pages, HIMAGELIST images) {
  pages_ = &pages;
  list_ = pages.Add(ProjectInformationPage, WC_LISTVIEWW, u"",
                    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                    {8, 80, 537, 212}, kListId);
  AddListColumns(list_, {{L"Type", 75}, {L"Description", 285}, {L"Location", 125}}, pages.Layout().Dpi());
  SetImages(images);
  const auto row = [this](long r) {
    const auto at = static_cast<size_t>(r);
    return at < spokenRows_.size() ? spokenRows_[at] : String();
  };
  Describe(list_, {.Name = NameOfLabel(pages.Heading(ProjectInformationPage)),
                   .Role = ROLE_SYSTEM_LIST,
                   .Items = ListRows(list_, row)});
  // The captions and the figures are drawn as two columns; the figures read with their captions, which are then
  // not read again.
  const HWND captions = pages.Add(ProjectInformationPage, L"STATIC", kCountCaptions, SS_NOPREFIX, {8, 300, 90, 56}, 0);
  Describe(captions, {.Hidden = true});
  counts_ = pages.Add(ProjectInformationPage, L"STATIC", u"", SS_NOPREFIX, {100, 300, 60, 56}, kCountsId);
  Describe(counts_, {.Name = [this] { return spokenCounts_; }});
}

void ReportPage::SetImages(HIMAGELIST images) {
  SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void ReportPage::ShowReport(const ProjectReport& report) {
  std::vector<StringList> rows;
  std::vector<int> images;
  spokenRows_.clear();
  for (const Finding& finding : report.Findings) {
    const FindingKindView view = ViewOf(finding.Kind);
    rows.push_back({view.TypeText, finding.Description, finding.Location});
    images.push_back(view.ImageIndex);
    spokenRows_.push_back(SpokenFinding(finding));
  }
  SetListRows(list_, rows, images);
  spokenCounts_ = SpokenCounts(report);
  SetText(counts_, CountsText(report));
  const Verdict verdict = VerdictOf(report);
  // The report is refreshed on every keystroke; the picture is drawn only when the verdict changes.
  if (verdict.Picture != shown_) {
    shown_ = verdict.Picture;
    pages_->SetPicture(ProjectInformationPage, kVerdictPictures[static_cast<size_t>(verdict.Picture)]);
  }
  pages_->SetDescription(ProjectInformationPage, verdict.Text);
}

}  // namespace zi
