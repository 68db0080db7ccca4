// InstallScriptReader.h — the installer's side of the install script.
#pragma once

#include "common/core/FileSystem.h"
#include "common/core/project/BundleLayout.h"
#include "install/core/start/ArchiveTotals.h"
#include "install/core/start/InstallerRecords.h"

namespace zi {

inline constexpr char16_t kNoErrorsMessage[] = u"No Errors Were Found";
inline constexpr char16_t kMissingSupportFilesMessage[] = u"Missing Support Files";

struct ScriptSource {
  String WorkFolder;  // the installer's work folder, ending in a backslash
  const FileSystem& Files;
  ArchiveTotalsSource& Archive;  // WorkFolder + kBundledArchive
};

// Fills records from WorkFolder + kBundledScript. A missing script or
// archive is reported through ErrorMessage and SupportFilesMissing; a read
// error of the script propagates as FileError.
void ReadInstallScript(InstallerRecords& records, const ScriptSource& source);

}  // namespace zi
