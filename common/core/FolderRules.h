// FolderRules.h — the folder helpers both programs carry: tidying and creating folder paths.
#pragma once

#include <vector>

#include "common/core/FileSystem.h"
#include "common/core/Text.h"

namespace zi {

inline constexpr bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The levels of a path between its "\" and "/" separators, empty ones included.
std::vector<StringView> PathLevels(StringView path);

// Every run of backslashes becomes one; a run at the very start is removed.
String CollapseBackslashes(StringView path);

// The folders ForceFolder creates for path, outermost first, when they are
// missing: one per backslash of path + "\" within its first 512 characters.
// Paths below a drive root ("C:\...") and below a network share
// ("\\server\share\...") qualify; any other form, and any path with a "." or
// ".." level, gives nothing, so no folder outside the given path is ever made.
StringList ForceFolderLevels(StringView path);

// Creates every missing level of path; failures are not reported.
void ForceFolder(const String& path, FileSystem& files);

}  // namespace zi
