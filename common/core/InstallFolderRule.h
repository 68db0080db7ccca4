// InstallFolderRule.h — the one rule for the folder an application is installed into: the
// location page, /dir, the compile's "Path Name" and the run all judge a folder by it.
#pragma once

#include <optional>

#include "common/core/Text.h"

namespace zi {

// The folders no install may take: the Windows folder (and everything below it) and the
// Program Files folder itself. Empty ones are not checked.
struct ProtectedFolders {
  String Windows;
  String ProgramFiles;
};

enum class InstallFolderRefusal {
  NotFullPath,    // not "X:\..." on a drive
  BadName,        // a character Windows refuses, or a level of dots and blanks or ending in one
  DeviceName,     // a level that opens a device (NUL, COM1, ...)
  DriveRoot,      // "C:\"
  WindowsFolder,  // the Windows folder or a folder below it
  ProgramFiles,   // the Program Files folder itself
};

// The folder as an install uses it: "/" as "\", a run of separators as one, trailing ones
// dropped ("C:\apps\Trail\" is "C:\apps\Trail"); a drive's root keeps its "\".
String NormalInstallFolder(StringView folder);

// Why a folder cannot take an install, judged on its normal form; none when it can.
std::optional<InstallFolderRefusal> CheckInstallFolder(StringView folder, const ProtectedFolders& protectedFolders);

// For /dir and the run: "<folder>" and why, as one sentence.
String InstallFolderMessage(StringView folder, InstallFolderRefusal refusal);

// Whether a project's "Path Name" names a folder below Program Files and nothing else: one or
// more levels, none rooted, with a drive, climbing, a device, or a character Windows refuses.
bool IsSafePathName(StringView pathName);

}  // namespace zi
