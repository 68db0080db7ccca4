// ScopeRegistry.h — where a scope's registrations live: the machine's keys for all users, the
// user's own keys for the current user.
#pragma once

#include <windows.h>

#include "common/core/Text.h"
#include "common/core/project/InstallScope.h"

namespace zi {

inline constexpr char16_t kUninstallRoot[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

struct RegistryPlace {
  HKEY Root;
  String Below;  // the path below Root that the keys go under: empty or ending in a backslash
  String Name;   // Root and Below as messages name them

  String Of(const String& path) const { return Below + path; }
};

// File types: HKEY_CLASSES_ROOT for all users, as before installs had a scope; the user's
// HKEY_CURRENT_USER\Software\Classes for the current user.
RegistryPlace FileTypesPlace(InstallScope scope);
// Uninstall entries: ...\CurrentVersion\Uninstall below HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER.
RegistryPlace UninstallPlace(InstallScope scope);

}  // namespace zi
