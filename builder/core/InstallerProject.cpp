// InstallerProject.cpp — counts, reset and title of the builder's project.
#include "builder/core/InstallerProject.h"

namespace zi {

// Answers small questions about the project: how many slots of a list are in use, what a new
// project holds, and how the window is titled.
int DesktopIconCount(const InstallerProject& project) { return CountOccupied(project.Items.DesktopIcons); }
int ProgramGroupCount(const InstallerProject& project) { return CountOccupied(project.Items.ProgramGroups); }
int AssociationCount(const InstallerProject& project) { return CountOccupied(project.Items.Associations); }

void ResetProject(InstallerProject& project) {
  // The fresh value also clears Modified and the file name; it must come first, or it would wipe
  // the two defaults set below.
  project = InstallerProject{};
  project.ArchiveFileList = {kUninstallerFileName};
  project.PublishDetails[UninstallStringRow] = kDefaultUninstallString;
}

String BuilderWindowTitle(const InstallerProject& project) {
  if (project.ProjectFileName.empty()) return kBuilderTitle;
  return String(kBuilderTitle) + u" - " + project.ProjectFileName;
}

}  // namespace zi
