// RestartRemovals.h — the deletions Windows keeps for its next restart (MoveFileEx with
// MOVEFILE_DELAY_UNTIL_REBOOT), and taking some of them back.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Cancels every pending deletion of folder and of what lies below it; the paths cancelled.
// Renames pending for the restart stay.
StringList CancelRestartRemovals(const String& folder);

}  // namespace zi
