// ProjectFields.cpp — the names in the order of the install script's lines, so the table is the mapping.
#include "builder/core/ProjectFields.h"

#include "common/core/TextCompare.h"

namespace zi {

String* ProjectField(InstallerProject& project, StringView name) {
  ApplicationDetails& a = project.Application;
  const std::array<String*, 7> application = {&a.ApplicationName, &a.PathName,     &a.UninstallKey,   &a.RarFileName,
                                              &a.EulaFileName,    &a.LogoFileName, &a.ExeIconFileName};
  for (std::size_t i = 0; i < kProjectFieldNames.size(); ++i) {
    if (CompareTextNoCase(name, kProjectFieldNames[i]) != 0) continue;
    return i < application.size() ? application[i] : &project.PublishDetails[i - application.size()];
  }
  return nullptr;
}

}  // namespace zi
