// ExitCode.h — how the installer's process ends, in the codes deployment tools read.
#pragma once

namespace zi {

// The exit codes of the Windows Installer, which deployment engines already read.
enum class ExitCode : int {
  Success = 0,
  BadArguments = 87,     // an unknown switch or a bad /dir
  UserCancelled = 1602,  // cancelled or refused by the user
  Fatal = 1603,          // extraction, a full disk, a write, a registry value, a shortcut
  UnknownProduct = 1605,  // an uninstall of a product that is not installed
  AnotherInstall = 1618,  // another installation is running
  AlreadyInstalled = 1638,  // a quiet install over an installed product changes nothing
  RestartRequired = 3010,   // success; files in use are replaced or removed at the next restart
};

}  // namespace zi
