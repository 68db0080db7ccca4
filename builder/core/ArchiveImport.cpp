// ArchiveImport.cpp — turning an archive listing into the builder's file list, texts and choices.
#include "builder/core/ArchiveImport.h"

#include <string>

#include "builder/core/InstallerProject.h"
#include "builder/core/SortUnique.h"

namespace zi {

ArchiveImport ImportRarFile(const String& fileName, ArchiveLister& lister) {
  ArchiveListing listing = lister.ListArchive(fileName);
  ArchiveImport import;
  import.ArchiveFileList = std::move(listing.Names);
  // Every installer leaves its uninstaller in the install folder, so shortcuts may name it.
  import.ArchiveFileList.push_back(kUninstallerFileName);
  SortUnique(import.ArchiveFileList);
  import.TotalFilesText = u"Total Files : " + DecimalText(import.ArchiveFileList.size());
  import.ArchiveSizeText = u"Archive Size : " + DecimalText(listing.UnCompressedSize / (1024 * 1024)) + u" MB";
  import.Choices = ArchiveChoicesOf(import.ArchiveFileList, listing.FolderNames);
  if (!listing.Error.empty()) {
    import.Warning = u"The archive " + fileName + u" could not be listed, so only " + kUninstallerFileName +
                     u" can be chosen for shortcuts and associations.\r" + listing.Error;
  }
  return import;
}

}  // namespace zi
