// EntryPath.h — the levels of an entry name that may be written below a destination folder.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi::zip {

// The name's levels, split at "/" and "\", without a folder's trailing separator;
// nothing when writing the entry could reach outside the destination: a rooted
// name ("/a", "\a", "\\server\share"), any ":" (drive letters "C:\a" and "C:a",
// alternate streams), control characters, an empty level, or a level of dots and
// blanks only (".", "..", and ". ." which Windows trims to "..").
std::optional<StringList> EntryPathLevels(StringView name);

}  // namespace zi::zip
