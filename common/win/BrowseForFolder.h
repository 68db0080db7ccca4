// BrowseForFolder.h — the system's folder dialog.
#pragma once

#include "common/core/Text.h"

namespace zi {

// True, with path set, when a file-system folder was chosen; false and path
// unchanged when the dialog was cancelled. COM must be initialised on the thread.
bool BrowseForFolder(const String& title, String& path);

}  // namespace zi
