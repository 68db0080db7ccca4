// RestartRemovals.h — the deletions and replacements Windows keeps for its next restart
// (MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT), and taking some of them back.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Cancels every pending deletion of folder and of what lies below it; the paths cancelled.
// Renames pending for the restart stay.
StringList CancelRestartRemovals(const String& folder);

// Cancels the pending moves of the file from; false when there was none or the list could not be written.
bool CancelRestartReplacement(const String& from);

}  // namespace zi
