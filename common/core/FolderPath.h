// FolderPath.h — the folder that holds a path, and a folder made with its missing parents, through
// the system's file calls (the standard library's file system would add most of a megabyte to every
// program that ships inside an installer).
#pragma once

#include "common/core/Text.h"

namespace zi {

// The path without its last level: "C:\A\B" gives "C:\A", "C:\A" gives "C:\", "/a" gives "/";
// empty for a bare name. Windows takes '/' as a separator too.
String ParentFolder(const String& path);

// Makes the folder and every missing folder above it; true when a folder is there afterwards.
bool CreateFolderPath(const String& path);

}  // namespace zi
