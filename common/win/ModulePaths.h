// ModulePaths.h — where the running program lies.
#pragma once

#include "common/core/Text.h"

namespace zi {

// The running executable's full path.
String ModulePath();

// The running executable's folder, ending in a backslash.
String ExeFolder();

// A path made absolute against the current folder.
String FullPath(const String& path);

// The user's temporary folder, ending in a backslash.
String TemporaryFolder();

}  // namespace zi
