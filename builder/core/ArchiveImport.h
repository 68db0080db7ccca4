// ArchiveImport.h — what the builder shows of the project's archive: its files, size and the choices it offers.
#pragma once

#include <optional>

#include "builder/core/ArchiveChoices.h"
#include "builder/core/ArchiveLister.h"

namespace zi {

struct ArchiveImport {
  StringList ArchiveFileList;     // the archive's names and "Uninstall.EXE", sorted, no duplicates; also the file view
  String TotalFilesText;          // "Total Files : N"
  String ArchiveSizeText;         // "Archive Size : N MB"
  ArchiveChoices Choices;         // the drop-down lists; IconNames is also the Display Icon pick list
  std::optional<String> Warning;  // why the archive could not be listed
};

// Lists the archive; one that cannot be read still leaves "Uninstall.EXE" to choose, with a warning why.
ArchiveImport ImportRarFile(const String& fileName, ArchiveLister& lister);

}  // namespace zi
