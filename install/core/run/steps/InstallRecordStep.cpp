// InstallRecordStep.cpp — the manifest goes before the record that points to it.
#include "install/core/run/steps/InstallRecordStep.h"

#include "common/core/FileError.h"
#include "install/core/run/InstallRecord.h"

namespace zi {

// The manifest is written whole, so it already names the uninstall entry, which is made last.
void InstallRecordStep::Make(size_t) {
  const String manifest = ManifestPath(c_.RecordPath);
  if (c_.Previous) {
    previousRecord_ = c_.Files.ReadFile(c_.RecordPath);
    previousManifest_ = c_.Files.ReadFileWithin(manifest, kLargestManifest);
  }
  c_.Manifest->UninstallEntry = true;
  c_.Manifest->EntryName = c_.KeyName;
  made_ = true;
  c_.Files.WriteFile(manifest, ManifestText(*c_.Manifest));
  c_.Log.Add(u"Wrote the uninstall manifest " + manifest);
  WriteInstallRecord(c_.Files, c_.RecordPath, c_.InstallFolder);
  c_.Log.Add(u"Wrote the install record " + c_.RecordPath);
}

void InstallRecordStep::Remove(size_t) {
  c_.Files.RemoveFile(c_.RecordPath);
  c_.Files.RemoveFile(ManifestPath(c_.RecordPath));
  c_.Log.Add(u"Removed the install record " + c_.RecordPath);
}

void InstallRecordStep::Undo() {
  if (!made_) return;
  if (previousRecord_ && previousManifest_) {
    try {
      c_.Files.WriteFile(ManifestPath(c_.RecordPath), *previousManifest_);
      c_.Files.WriteFile(c_.RecordPath, *previousRecord_);
    } catch (const FileError& error) {
      c_.Log.Add(u"The install record of the previous version could not be put back: " + error.Message());
    }
    return;
  }
  c_.Files.RemoveFile(c_.RecordPath);
  c_.Files.RemoveFile(ManifestPath(c_.RecordPath));
}

}  // namespace zi
