// ProgramFindings.h — the report's row about the project's main program against its archive: the
// complete page can only start a program the install wrote.
#pragma once

#include <vector>

#include "builder/core/ArchiveLister.h"
#include "builder/core/ValidationReport.h"

namespace zi {

// An error when the main program names no file of the listed archive; nothing when it does, when none
// is chosen, when its name is refused already (its own row) or when the archive could not be read (its row).
std::vector<Finding> ProgramFindings(const InstallerProject& project, const ArchiveListing& listing);

}  // namespace zi
