// RarArchiveTotals.cpp — OpenFile lists the archive once; its totals are what the installer needs.
#include "RarArchiveTotals.h"

namespace zi {

ArchiveTotals RarArchiveTotals::ReadTotals(const String& archivePath) const {
  rar_.OpenFile(archivePath);
  const TRARArchiveInformation& information = rar_.ArchiveInformation();
  return {information.UnCompressedSize, information.CompressedSize};
}

}  // namespace zi
