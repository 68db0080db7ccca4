// RarArchiveTotals.h — the installer's archive totals, read by opening the archive with the RAR component.
#pragma once

#include "ArchiveTotals.h"
#include "RarComponent.h"

namespace zi {

class RarArchiveTotals : public ArchiveTotalsSource {
 public:
  // The component stays open on the archive afterwards, ready for its extraction and listing.
  explicit RarArchiveTotals(TRAR& rar) : rar_(rar) {}
  ArchiveTotals ReadTotals(const String& archivePath) const override;

 private:
  TRAR& rar_;
};

}  // namespace zi
