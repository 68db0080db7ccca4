// FileAssociations.h — extension and file-type keys in the scope's classes.
#pragma once

#include <optional>
#include <vector>

#include "common/core/Text.h"
#include "install/win/ScopeRegistry.h"

namespace zi {

// A default value the install wrote over: its key below the classes' place and what it held.
struct ReplacedValue {
  String KeyPath;
  String Before;
};

// Writes the five keys' default values; a value that cannot be written raises SystemError.
// Returns the values that held something else before, so that a rollback can put them back.
std::vector<ReplacedValue> RegisterAssociation(const RegistryPlace& classes, const String& ext, const String& desc,
                                               const String& exePath, const String& iconPath);

// Removes a default value only while it still holds what the install wrote, and a
// key only once it holds nothing else; data of other software stays. A value in
// replaced gets back what it held instead. False when no value held what the install wrote.
bool UnregisterAssociation(const RegistryPlace& classes, const String& ext, const String& desc, const String& exePath,
                           const String& iconPath, const std::vector<ReplacedValue>& replaced = {});

}  // namespace zi
