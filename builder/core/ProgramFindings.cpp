// ProgramFindings.cpp — the main program looked up among the archive's files.
#include "builder/core/ProgramFindings.h"

#include <algorithm>

#include "common/core/EntryNames.h"
#include "common/core/project/MainProgram.h"

namespace zi {

// Searches the listing's names for the main program and turns a miss into one error. An unread
// listing returns early, since its missing names would look like a missing program.
std::vector<Finding> ProgramFindings(const InstallerProject& project, const ArchiveListing& listing) {
  const String& program = project.Options.MainProgram;
  if (!IsMainProgramName(program) || !listing.Error.empty()) return {};
  const auto isProgram = [&](const String& name) {
    // A folder of the same name does not count as the program.
    return SameEntryName(name, program) && std::ranges::find(listing.FolderNames, name) == listing.FolderNames.end();
  };
  if (std::ranges::any_of(listing.Names, isProgram)) return {};
  return {{FindingKind::Error, u"Error - Main Program Not Found In The RAR File: " + program, u"Program Details"}};
}

}  // namespace zi
