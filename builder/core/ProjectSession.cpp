// ProjectSession.cpp — re-checking the project after a change.
#include "builder/core/ProjectSession.h"

#include "builder/core/ArchiveFindings.h"
#include "builder/core/FileFindings.h"
#include "builder/core/ProgramFindings.h"

namespace zi {

// Rebuilds the report and shows it, adding archive and file findings to the project's own checks.
// The other entry points go through TestProject; forgetting the listing first makes it read the
// archive again.
void ProjectSession::CheckBeforeCompile() {
  if (archives_) archives_->Forget();
  TestProject();
}

void ProjectSession::Changed() {
  TestProject();
  project_.Modified = true;
}

void ProjectSession::TestProject() {
  // Starts a new report, so findings of the previous run do not pile up.
  report_ = CheckProject(project_);
  const String& file = project_.Application.RarFileName;
  if (archives_ && !file.empty()) {
    const ArchiveListing listing = archives_->ListArchive(file);
    for (const Finding& f : ArchiveFindings(listing)) AddFinding(report_, f);
    for (const Finding& f : ProgramFindings(project_, listing)) AddFinding(report_, f);
  }
  if (files_) {
    for (const Finding& f : FileFindings(project_, *files_)) AddFinding(report_, f);
  }
  view_.ShowReport(report_);
}

}  // namespace zi
