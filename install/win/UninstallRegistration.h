// UninstallRegistration.h — the program's entry in Windows' list of installed programs.
#pragma once

#include "install/core/InstallerRecords.h"

namespace zi {

inline constexpr char16_t kUninstallRoot[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Writes the values under HKEY_LOCAL_MACHINE; a value that cannot be written raises SystemError.
// Nothing happens for an empty KeyName.
void RegisterUninstall(const InstallerRecords& records, const String& installPath);
// Deletes the program's key with everything below it.
void UnregisterUninstall(const InstallerRecords& records);

}  // namespace zi
