// ArchiveChoices.h — which archive names each drop-down list of the builder offers.
#pragma once

#include "common/core/Text.h"

namespace zi {

struct ArchiveChoices {
  StringList AllNames;      // shortcut targets
  StringList ExeNames;      // association programs
  StringList ProgramNames;  // the main program: the archive's programs but one the uninstaller replaces
  StringList IconNames;     // association icons and the Display Icon pick list
};

// The extension of a name: from its last "." after the last "\" or ":", upper-cased in a to z only.
String UpperExtension(const String& name);

// Splits the archive list by extension, keeping its order; folders are no file to choose.
ArchiveChoices ArchiveChoicesOf(const StringList& archiveFileList, const StringList& folderNames);

}  // namespace zi
