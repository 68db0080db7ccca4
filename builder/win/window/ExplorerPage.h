// ExplorerPage.h — the "File Explorer" page: the archive's files, their number and the unpacked size.
#pragma once

#include "builder/win/window/ProjectPages.h"

namespace zi {

class ExplorerPage {
 public:
  static constexpr int kListId = 600, kTotalFilesId = 601, kArchiveSizeId = 602;

  void Create(ProjectPages& pages);
  void Show(const StringList& files, const String& totalFiles, const String& archiveSize);

 private:
  HWND list_ = nullptr;
  HWND totalFiles_ = nullptr;
  HWND archiveSize_ = nullptr;
};

}  // namespace zi
