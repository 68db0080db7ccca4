// RarArchiveLister.cpp — one listing pass of TRAR, collecting the names its OnListFile reports.
#include "builder/core/RarArchiveLister.h"

namespace zi {

ArchiveListing RarArchiveLister::ListArchive(const String& fileName) {
  ArchiveListing listing;
  String lastListedName;
  // A file continued into the next volume is reported once per volume, one right after the other.
  rar_.OnListFile = [&](TRAR&, const TRARFileItem& item) {
    if (item.FileName == lastListedName) return;
    listing.Names.push_back(item.FileName);
    if (item.IsEncrypted()) listing.EncryptedNames.push_back(item.FileName);
    if (item.IsDirectory()) listing.FolderNames.push_back(item.FileName);
    lastListedName = item.FileName;
  };
  const bool listed = rar_.OpenFile(fileName);
  rar_.OnListFile = nullptr;
  listing.UnCompressedSize = rar_.ArchiveInformation().UnCompressedSize;
  if (!listed) listing.Error = rar_.LastError();
  return listing;
}

}  // namespace zi
