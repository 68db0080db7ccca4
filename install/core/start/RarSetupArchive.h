// RarSetupArchive.h — the setup archive read through the RAR component: its totals
// for the room an install needs, its extraction and listing for the run.
#pragma once

#include "common/core/RarComponent.h"
#include "install/core/run/RunServices.h"
#include "install/core/start/ArchiveTotals.h"

namespace zi {

class RarSetupArchive : public ArchiveTotalsSource, public RunArchive {
 public:
  // Both paths are full paths: the library is never looked for through the search path.
  RarSetupArchive(String libraryPath, String archivePath);

  // Opens the archive afresh, which lists it once.
  ArchiveTotals ReadTotals() override;
  // Both open the archive first unless it is already open.
  std::optional<String> Extract(const String& destination, const std::map<String, String>& elsewhere,
                                const std::function<bool(const ExtractProgress&)>& onProgress) override;
  bool List(const std::function<void(const ListedEntry&)>& onEntry) override;

 private:
  void Open();

  TRAR rar_;
  String archivePath_;
  bool opened_ = false;
};

}  // namespace zi
