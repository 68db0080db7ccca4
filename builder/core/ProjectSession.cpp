// ProjectSession.cpp — re-checking the project after a change.
#include "builder/core/ProjectSession.h"

namespace zi {

void ProjectSession::TestProject() {
  report_ = CheckProject(project_);
  view_.ShowReport(report_);
}

void ProjectSession::Changed() {
  TestProject();
  project_.Modified = true;
}

}  // namespace zi
