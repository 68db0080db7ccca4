// SafePath.h — turning an entry's stored name into a path that stays below the destination.
#pragma once

#include <optional>

#include "common/core/SystemFile.h"
#include "common/core/Text.h"

namespace zi::unrar {

// The name with the platform's separators, empty and "." levels dropped, and a "_"
// before every level that Windows would open as a device ("aux.txt" -> "_aux.txt",
// "NUL/x" -> "_NUL/x"); nothing when the name is absolute, names a drive or stream
// (any ':'), has a level of only dots and spaces (such as ".." or ".. "), or has no
// level left.
std::optional<String> SafeRelativePath(StringView name);

// A full output name given by the caller, its last level renamed as SafeRelativePath
// renames levels: the caller builds it from the entry's name.
String WithoutDeviceName(String fullName);

// folder + separator + relative; relative alone when folder is empty.
String JoinPath(const String& folder, const String& relative);

// The name with the platform's separators, as the interface reports names.
String WithPlatformSeparators(String name);

}  // namespace zi::unrar
