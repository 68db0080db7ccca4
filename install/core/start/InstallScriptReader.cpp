// InstallScriptReader.cpp — reading the bundled install script into the installer's records.
#include "install/core/start/InstallScriptReader.h"

#include <limits>

namespace zi {
namespace {

// Turns the bundled script into the installer's records, and the archive beside it into the room
// an install needs. A read starts by putting the records back to defaults, then takes the script,
// then the archive's totals. A missing file ends it early with the message and flag set, and what
// was filled before stays.
void Reset(InstallerRecords& r) {
  InstallScript& script = r;
  script = InstallScript{};
  r.Application.PathName = kDefaultInstallPath;
  r.AppicationSize = 0;
  r.InstalledBytes = 0;
  r.ScriptRead = false;
  r.HasLicence = false;
}

void ReportMissing(InstallerRecords& r) {
  r.ErrorMessage = MissingSupportFilesMessage();
  r.SupportFilesMissing = true;
}

}  // namespace

// Adds packed and unpacked bytes and rounds down to whole units of 1,048,576: 3,000,000 +
// 1,000,000 gives 3. A sum that wraps or exceeds the result's range becomes its largest value.
std::int32_t ApplicationSizeOf(const ArchiveTotals& totals) {
  const std::uint64_t bytes = totals.UnCompressedSize + totals.CompressedSize;
  const bool overflow = bytes < totals.UnCompressedSize;
  const std::uint64_t megabytes = bytes / 1024 / 1024;
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return overflow || megabytes > kLargest ? std::numeric_limits<std::int32_t>::max()
                                          : static_cast<std::int32_t>(megabytes);
}

void ReadInstallScript(InstallerRecords& r, const ScriptSource& source) {
  r.ErrorMessage = NoErrorsMessage();
  Reset(r);

  const String scriptPath = source.WorkFolder + kBundledScript;
  if (!source.Files.FileExists(scriptPath)) return ReportMissing(r);
  InstallScript& whole = r;
  whole = InstallScriptFromText(source.Files.ReadFile(scriptPath));
  r.ScriptRead = true;
  if (source.ScriptTaken) source.ScriptTaken(whole);
  // Without the archive nothing can be installed, but an uninstall needs only the script.
  if (!source.Files.FileExists(source.WorkFolder + kBundledArchive)) return ReportMissing(r);
  // Without the archive this is not reached, so both sizes and HasLicence keep their reset values.
  const ArchiveTotals totals = source.Archive.ReadTotals();
  r.AppicationSize = ApplicationSizeOf(totals);
  r.InstalledBytes = totals.UnCompressedSize;
  r.HasLicence = !r.Application.EulaFileName.empty();
}

}  // namespace zi
