// ReportPage.h — the "Project Information" page: the 25 findings, the four counts and the verdict.
#pragma once

#include <array>
#include <optional>

#include "builder/core/ProjectSession.h"
#include "builder/win/window/ProjectPages.h"

namespace zi {

class ReportPage : public ReportView {
 public:
  static constexpr int kListId = 900, kCountsId = 901;

  void Create(ProjectPages& pages, HIMAGELIST images);
  void SetImages(HIMAGELIST images);
  void ShowReport(const ProjectReport& report) override;

 private:
  ProjectPages* pages_ = nullptr;
  HWND list_ = nullptr;
  HWND counts_ = nullptr;
  std::optional<VerdictPicture> shown_;
  StringList spokenRows_;
  String spokenCounts_;
};

}  // namespace zi
