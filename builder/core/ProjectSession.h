// ProjectSession.h — the project being edited, its report, and the rule that every change re-checks it.
#pragma once

#include "builder/core/InstallerProject.h"
#include "builder/core/ValidationReport.h"

namespace zi {

// The "Project Information" page.
class ReportView {
 public:
  virtual ~ReportView() = default;
  virtual void ShowReport(const ProjectReport& report) = 0;
};

class ProjectSession {
 public:
  ProjectSession(InstallerProject& project, ReportView& view) : project_(project), view_(view) {}

  InstallerProject& Project() { return project_; }
  const InstallerProject& Project() const { return project_; }
  // Valid from one TestProject to the next; the compile reads its counts.
  const ProjectReport& Report() const { return report_; }

  // Re-runs every check and shows the result.
  void TestProject();
  // What every edit ends with: the report follows the project and the project counts as changed.
  void Changed();

 private:
  InstallerProject& project_;
  ReportView& view_;
  ProjectReport report_ = CheckProject(project_);
};

}  // namespace zi
