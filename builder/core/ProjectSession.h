// ProjectSession.h — the project being edited, its report, and the rule that every change re-checks it.
#pragma once

#include "builder/core/InstallerProject.h"
#include "builder/core/RememberedListing.h"
#include "builder/core/ValidationReport.h"
#include "common/core/FileSystem.h"

namespace zi {

// The "Project Information" page.
class ReportView {
 public:
  virtual ~ReportView() = default;
  virtual void ShowReport(const ProjectReport& report) = 0;
};

class ProjectSession {
 public:
  // With archives, the report also checks the project's archive; with files, the other files it names.
  ProjectSession(InstallerProject& project, ReportView& view, RememberedListing* archives = nullptr,
                 const FileSystem* files = nullptr)
      : project_(project), view_(view), archives_(archives), files_(files) {}

  InstallerProject& Project() { return project_; }
  const InstallerProject& Project() const { return project_; }
  // Valid from one TestProject to the next; the compile reads its counts.
  const ProjectReport& Report() const { return report_; }

  // Re-runs every check and shows the result.
  void TestProject();
  // What a compile starts with: every check, the archive read afresh, since it may have been
  // rebuilt under its name.
  void CheckBeforeCompile();
  // What every edit ends with: the report follows the project and the project counts as changed.
  // The archive is read again only when its name changed: edits come with every keystroke.
  void Changed();

 private:
  InstallerProject& project_;
  ReportView& view_;
  RememberedListing* archives_;
  const FileSystem* files_;
  ProjectReport report_ = CheckProject(project_);
};

}  // namespace zi
