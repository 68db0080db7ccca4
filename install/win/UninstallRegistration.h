// UninstallRegistration.h — the program's entry in Windows' list of installed programs.
#pragma once

#include <optional>
#include <vector>

#include "common/win/RegistryKey.h"
#include "install/core/start/InstallerRecords.h"
#include "install/win/ScopeRegistry.h"

namespace zi {

// Writes the values in place (the machine's or the user's entries); a value that cannot be written raises SystemError,
// and so does an entry of the same name whose uninstaller, in another folder, is there: it
// belongs to another installed program. Nothing happens for an empty KeyName.
void RegisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& installPath);
// Deletes the program's key with everything below it while its uninstaller is the one in
// installPath; false when it belongs to another install now (or is gone).
bool UnregisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& installPath);
// The same for the entry named keyName.
bool UnregisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& keyName,
                         const String& installPath);

// The entry's values as they are (none when there is no entry), and the entry put back to them:
// an upgrade that is rolled back leaves the entry of the version it replaced.
std::optional<std::vector<RegistryValue>> UninstallEntryValues(const RegistryPlace& place,
                                                               const InstallerRecords& records);
void RestoreUninstallEntry(const RegistryPlace& place, const InstallerRecords& records,
                           const std::vector<RegistryValue>& values);

}  // namespace zi
