// ExplorerPage.cpp — the archive's file list with one "Filename" column, and the file count and size under it.
#include "builder/win/window/ExplorerPage.h"

#include <commctrl.h>

#include "builder/core/ItemEditors.h"
#include "common/win/AccessibleControls.h"

namespace zi {

// Builds a one-column list with two text lines beneath it, and fills all three with text the
// caller has already made. Create must run before Show, as it stores the window handles that Show
// writes to.
void ExplorerPage::Create(ProjectPages& pages) {
  list_ = pages.Add(FileExplorerPage, WC_LISTVIEWW, u"",
                    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                    {8, 80, 537, 258}, kListId);
  AddListColumns(list_, {{L"Filename", 450}}, pages.Layout().Dpi());
  Describe(list_,
           {.Name = NameOfLabel(pages.Heading(FileExplorerPage)), .Role = ROLE_SYSTEM_LIST, .Items = ListRows(list_)});
  totalFiles_ = pages.Add(FileExplorerPage, L"STATIC", u"", SS_NOPREFIX, {8, 346, 250, 14}, kTotalFilesId);
  archiveSize_ = pages.Add(FileExplorerPage, L"STATIC", u"", SS_NOPREFIX, {290, 346, 250, 14}, kArchiveSizeId);
}

void ExplorerPage::Show(const StringList& files, const String& totalFiles, const String& archiveSize) {
  std::vector<StringList> rows;
  // SetListRows takes rows of cells, so each file name is wrapped as a row with one cell; with no
  // files the list gets no rows.
  for (const String& file : files) rows.push_back({file});
  SetListRows(list_, rows);
  SetText(totalFiles_, totalFiles);
  SetText(archiveSize_, archiveSize);
}

}  // namespace zi
