// FileAssociations.h — extension and file-type keys under HKEY_CLASSES_ROOT.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Writes the five keys' default values; a value that cannot be written raises SystemError.
void RegisterAssociation(const String& ext, const String& desc, const String& exePath, const String& iconPath);

// Removes a default value only while it still holds what the install wrote, and a
// key only once it holds nothing else; data of other software stays.
void UnregisterAssociation(const String& ext, const String& desc, const String& exePath, const String& iconPath);

}  // namespace zi
