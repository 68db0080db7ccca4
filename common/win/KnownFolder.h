// KnownFolder.h — the system's folders by their known-folder ids, at whatever length they have.
#pragma once

#include <windows.h>
#include <shtypes.h>

#include "common/core/Text.h"

namespace zi {

// The folder's path, without a trailing backslash but for a drive root; empty when the system has none.
String KnownFolderPath(REFKNOWNFOLDERID folder);

}  // namespace zi
