// ScopeRegistry.cpp — the two places of each kind of registration.
#include "install/win/ScopeRegistry.h"

namespace zi {

// Maps an install scope to the registry root, key prefix and display name that callers join key
// names onto; a prefix is empty or ends in a backslash, because RegistryPlace::Of adds none.
RegistryPlace FileTypesPlace(InstallScope scope) {
  if (scope == InstallScope::CurrentUser) {
    return {HKEY_CURRENT_USER, u"Software\\Classes\\", u"HKEY_CURRENT_USER\\Software\\Classes\\"};
  }
  return {HKEY_CLASSES_ROOT, u"", u"HKEY_CLASSES_ROOT\\"};
}

RegistryPlace UninstallPlace(InstallScope scope) {
  if (scope == InstallScope::CurrentUser) {
    return {HKEY_CURRENT_USER, kUninstallRoot, String(u"HKEY_CURRENT_USER\\") + kUninstallRoot};
  }
  return {HKEY_LOCAL_MACHINE, kUninstallRoot, String(u"HKEY_LOCAL_MACHINE\\") + kUninstallRoot};
}

}  // namespace zi
