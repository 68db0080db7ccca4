// InstallRecord.h — the one-line file in the Windows folder whose presence means "installed".
#pragma once

#include <cstdint>
#include <optional>

#include "common/core/FileSystem.h"
#include "install/core/start/InstallerRecords.h"

namespace zi {

// A name that stays one file or key in the folder it is joined to: not empty,
// no "\", "/" or ":", not "." or "..".
bool IsPlainName(StringView name);

// Why the script's UninstallKey or KeyName could place the install record or the
// uninstall entry somewhere else; none when both are plain names.
std::optional<String> UnsafeScriptNames(const InstallerRecords& records);

struct InstalledProduct {
  String Folder;   // as its record names it
  String Version;  // as its manifest records it; empty when it records none
};

// The installed product, when the script's record name is safe and its record names a folder that
// an install may have used. A record that is empty, unreadable, larger than any record or naming no
// such folder is damaged and counts as none, so a new install replaces it. The version is read from
// the manifest; a manifest that is missing or cannot be read gives none.
std::optional<InstalledProduct> FindInstalledProduct(const FileSystem& files, const String& windowsFolder,
                                                     const String& uninstallKey);

String InstallRecordPath(const String& windowsFolder, const String& uninstallKey);

// Writes installPath as the record's one line; throws FileError.
void WriteInstallRecord(FileSystem& files, const String& recordPath, const String& installPath);
// A record holds one folder path; anything larger is not one.
inline constexpr std::uint64_t kLargestInstallRecord = 64 * 1024;

// The record's first line, or none when there is no record; throws FileError when it cannot be
// read or is larger than any record.
std::optional<String> ReadInstallRecord(const FileSystem& files, const String& recordPath);

}  // namespace zi
