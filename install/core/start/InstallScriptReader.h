// InstallScriptReader.h — the installer's side of the install script.
#pragma once

#include <functional>

#include "common/core/FileSystem.h"
#include "common/core/project/BundleLayout.h"
#include "install/core/start/ArchiveTotals.h"
#include "install/core/start/InstallerRecords.h"
#include "install/core/texts/InstallerTexts.h"

namespace zi {

inline String NoErrorsMessage() { return Text(TextId::NoErrors); }
inline String MissingSupportFilesMessage() { return Text(TextId::MissingSupportFiles); }

struct ScriptSource {
  String WorkFolder;  // the installer's work folder, ending in a backslash
  const FileSystem& Files;
  ArchiveTotalsSource& Archive;  // WorkFolder + kBundledArchive
  // Called once the script is read, before any message is made from it: where the project fixes the
  // installer's language, that language says what is missing.
  std::function<void(const InstallScript&)> ScriptTaken = {};
};

// Fills records from WorkFolder + kBundledScript. A missing script or
// archive is reported through ErrorMessage and SupportFilesMissing; a read
// error of the script propagates as FileError.
void ReadInstallScript(InstallerRecords& records, const ScriptSource& source);

}  // namespace zi
