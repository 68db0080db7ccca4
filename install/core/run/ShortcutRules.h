// ShortcutRules.h — what a shortcut, a file type or the uninstall entry points at, and which
// shortcuts this installation wrote.
#pragma once

#include <vector>

#include "common/core/Text.h"
#include "common/core/project/SlotRecords.h"

namespace zi {

// An item's path below the install folder, as every target, command and icon names it: folder, one
// "\", then relative with each "/" as "\". Windows takes either, but a path that mixes them reads as
// another in the list of programs and wherever paths are compared as text.
String PathBelow(const String& folder, const String& relative);

// The folder holding a target: its text up to and including the last "\", "/" or ":".
String WorkingFolderOf(const String& target);

// Two paths name the same file when they differ only in the case of ASCII letters or "/" against "\".
bool SamePath(const String& a, const String& b);

}  // namespace zi
