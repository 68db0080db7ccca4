// InstallRecord.cpp — name rules and the install record's reading and writing.
#include "install/core/run/InstallRecord.h"

#include <algorithm>

#include "common/core/AnsiCodePage.h"
#include "common/core/FolderRules.h"
#include "common/core/InstallFolderRule.h"
#include "common/core/TextLines.h"
#include "install/core/run/UninstallManifest.h"

namespace zi {

// Keeps the record of where a product is installed and checks the names it is filed under.
// InstallRecordPath joins folder and key unchecked, so a key has to pass IsPlainName first or the
// file could land elsewhere. ReadInstallRecord lets a FileError through, while
// FindInstalledProduct treats it as no product.
bool IsPlainName(StringView name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (const char16_t c : name) {
    if (IsPathSeparator(c) || c == u':') return false;
  }
  return true;
}

std::optional<String> UnsafeScriptNames(const InstallerRecords& records) {
  if (!IsPlainName(records.Application.UninstallKey)) {
    return u"The install script's uninstall key \"" + records.Application.UninstallKey +
           u"\" is not a plain file name, so the installation cannot be recorded safely.";
  }
  const String& keyName = records.PublishDetails[KeyNameRow];
  if (!IsPlainName(keyName)) {
    return u"The install script's key name \"" + keyName +
           u"\" is not a plain registry key name, so the program cannot be registered safely.";
  }
  return std::nullopt;
}

std::optional<InstalledProduct> FindInstalledProduct(const FileSystem& files, const String& windowsFolder,
                                                     const String& uninstallKey) {
  if (!IsPlainName(uninstallKey)) return std::nullopt;
  const String record = InstallRecordPath(windowsFolder, uninstallKey);
  std::optional<String> folder;
  try {
    folder = ReadInstallRecord(files, record);
  } catch (const FileError&) {
    return std::nullopt;
  }
  // A value from CheckInstallFolder is a reason to refuse the folder. An empty record reaches this
  // check as an empty string.
  if (!folder || CheckInstallFolder(*folder, {windowsFolder, {}})) return std::nullopt;
  InstalledProduct product{*folder, {}};
  // The folder is known by now, so a manifest that cannot be read costs only the version, not the
  // product.
  try {
    const String manifest = ManifestPath(record);
    if (files.FileExists(manifest)) {
      if (const auto parsed = ParseManifest(files.ReadFileWithin(manifest, kLargestManifest))) {
        product.Version = parsed->Version;
      }
    }
  } catch (const FileError&) {
  }
  return product;
}

String InstallRecordPath(const String& windowsFolder, const String& uninstallKey) {
  // No separator is added, so windowsFolder must end in one: "C:\Windows\" and "App" give
  // "C:\Windows\App".
  return windowsFolder + uninstallKey;
}

void WriteInstallRecord(FileSystem& files, const String& recordPath, const String& installPath) {
  files.WriteFile(recordPath, JoinAnsiLines({installPath}));
}

std::optional<String> ReadInstallRecord(const FileSystem& files, const String& recordPath) {
  if (!files.FileExists(recordPath)) return std::nullopt;
  const StringList lines = SplitLines(FromAnsi(files.ReadFileWithin(recordPath, kLargestInstallRecord)));
  // An empty file gives an empty string, not none, which keeps it apart from a missing record.
  return lines.empty() ? String{} : lines.front();
}

}  // namespace zi
