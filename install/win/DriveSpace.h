// DriveSpace.h — the location page's drive query.
#pragma once

#include "install/core/wizard/LocationPage.h"

namespace zi {

// GetDiskFreeSpaceExW for a root ("C:\", or empty for the current drive); -1 for a failed query.
DriveBytes QueryDriveSpace(const String& root);

}  // namespace zi
