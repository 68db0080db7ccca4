// InstallScriptReader.cpp — reading InstallScript.TXT into the installer's records.
#include "InstallScriptReader.h"

#include <limits>

#include "TextLines.h"
#include "AnsiCodePage.h"

namespace zi {
namespace {

// Fills the installer's records from a script whose lines have meaning only by position.
// ReadInstallScript restores the defaults, then moves one cursor down the lines, so a Next whose
// result is dropped still counts: removing one would shift every later field. A missing script or
// archive ends the reading through ReportMissing, and a missing archive leaves the fields read
// before it in place.
void Reset(InstallerRecords& r) {
  r.Application = ApplicationStruct{};
  r.Application.InstallPath = kDefaultInstallPath;
  r.PFeatures = PFeaturesStruct{};
  r.Items = SlotLists{};
}

void ReportMissing(InstallerRecords& r) {
  r.ErrorMessage = kMissingSupportFilesMessage;
  r.SupportFilesMissing = true;
}

}  // namespace

std::int32_t ApplicationSizeOf(const ArchiveTotals& totals) {
  const std::uint64_t bytes = totals.UnCompressedSize + totals.CompressedSize;
  // An unsigned sum that wraps past 64 bits comes out smaller than either part.
  const bool overflow = bytes < totals.UnCompressedSize;
  // Each division drops its remainder: 3,000,000 bytes become 2929, then 2.
  const std::uint64_t megabytes = bytes / 1024 / 1024;
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return overflow || megabytes > kLargest ? std::numeric_limits<std::int32_t>::max()
                                          : static_cast<std::int32_t>(megabytes);
}

void ReadInstallScript(InstallerRecords& r, const ScriptSource& source) {
  r.ErrorMessage = kNoErrorsMessage;
  if (source.HideAll) source.HideAll();
  Reset(r);

  const String scriptPath = source.WindowsFolder + kScriptFileToRead;
  if (!source.Files.FileExists(scriptPath)) return ReportMissing(r);
  // Lines past 320 are never looked at; a short file reads as empty lines.
  LineCursor cursor(SplitLines(FromAnsi(source.Files.ReadFile(scriptPath))));
  r.Application.ApplicationName = cursor.Next();
  r.Application.InstallPath = cursor.Next();
  cursor.Next();
  r.Application.UninstallKey = cursor.Next();
  cursor.Next();
  const String eulaLine = cursor.Next();

  const String archivePath = source.WindowsFolder + kArchiveFileName;
  if (!source.Files.FileExists(archivePath)) return ReportMissing(r);
  r.Application.AppicationSize = ApplicationSizeOf(source.Archive.ReadTotals(archivePath));
  r.HasLicence = !eulaLine.empty();

  cursor.Next();
  cursor.Next();
  // The script's lines follow kPFeaturesOrder, so reordering that table would put values in the
  // wrong fields.
  for (const auto field : kPFeaturesOrder) r.PFeatures.*field = cursor.Next();
  ReadSlotLines(cursor, r.Items);
}

}  // namespace zi
