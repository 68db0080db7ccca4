// BrowseForFolder.h — the system's folder picker.
#pragma once

#include <windows.h>

#include "common/core/Text.h"

namespace zi {

// True, with path set, when a file-system folder was chosen; false and path unchanged when the picker
// was cancelled. It opens at path's nearest folder that exists, or where it was last left when path is
// empty; a path may be typed, and a new folder made. COM must be initialised on the thread.
bool BrowseForFolder(HWND owner, const String& title, String& path);

}  // namespace zi
