// WriteTestProject.cpp — writes the project that both compilers compile in compare-compilers.sh: its
// files named relative to the project file, and what the Wine end-to-end test installs.
#include <cstdio>

#include "builder/core/ProjectFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_test_project <project.QVProj>\n", stderr);
    return 2;
  }
  zi::InstallerProject project;
  zi::ResetProject(project);
  project.Application = {u"Zolta Test App", u"Zolta Test App", u"ZoltaTestApp.key", u"App.rar",
                         u"Eula.rtf",       u"Logo.bmp",       u"App.ico"};
  project.PublishDetails[zi::KeyNameRow] = u"ZoltaTestApp";
  project.PublishDetails[zi::DisplayNameRow] = u"Zolta Test App";
  project.PublishDetails[zi::DisplayIconRow] = u"app.ico";
  project.Items.DesktopIcons[0] = {u"Zolta Readme", u"Readme.txt"};
  zi::WriteProjectFile(project, zi::FromUtf8(argv[1]));
  return 0;
}
