// InstallerProject.h — the one installer project the builder edits, and its builder state.
#pragma once

#include "common/core/project/InstallScript.h"

namespace zi {

inline constexpr char16_t kDefaultUninstallString[] = u"Uninstall.Exe";
inline constexpr char16_t kUninstallerFileName[] = u"Uninstall.EXE";
inline constexpr char16_t kBuilderTitle[] = u"Zoltas Installer Builder - Build(1032)";

// The install script the author edits, with the builder's editing state beside it.
struct InstallerProject : InstallScript {
  // Neither file carries these.
  bool Modified = false;
  String ProjectFileName;
  StringList ArchiveFileList;
};

int DesktopIconCount(const InstallerProject& project);
int ProgramGroupCount(const InstallerProject& project);
int AssociationCount(const InstallerProject& project);

// Back to the new-project state: empty values, empty slots, "Uninstall.Exe" in
// the Uninstall String row, the archive list holding only the uninstaller.
void ResetProject(InstallerProject& project);

// "Zoltas Installer Builder - Build(1032)", followed by " - " and the project
// file's path once the project has one.
String BuilderWindowTitle(const InstallerProject& project);

}  // namespace zi
