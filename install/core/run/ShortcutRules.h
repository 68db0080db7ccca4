// ShortcutRules.h — what a shortcut points at and which ones this installation wrote.
#pragma once

#include <vector>

#include "common/core/Text.h"
#include "common/core/project/SlotRecords.h"

namespace zi {

// The folder holding a target: its text up to and including the last "\", "/" or ":".
String WorkingFolderOf(const String& target);

// Two paths name the same file when they differ only in the case of ASCII letters or "/" against "\".
bool SamePath(const String& a, const String& b);

struct GroupShortcut {
  String Title;
  String Path;  // relative to the install folder
};

// The shortcuts the install wrote into a group: its slots with group name, title and path.
std::vector<GroupShortcut> ShortcutsOfGroup(const SlotArray<ProgramGroup>& groups, const String& groupName);

}  // namespace zi
