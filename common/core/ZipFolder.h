// ZipFolder.h — packing the items of a folder into a ZIP file, the way the support bundle is made.
#pragma once

#include <optional>

#include "common/core/Text.h"
#include "common/core/zip/ArchiveOutput.h"
#include "common/core/zip/DosTime.h"

namespace zi {

struct ZipFolderOptions {
  bool forceZip64 = false;                    // ZIP64 records for every entry and the end, whatever the sizes
  std::optional<zip::DosDateTime> fixedTime;  // every new entry's time instead of its item's
  std::uint64_t storedAlignment = 0;          // a stored file's data on a multiple of it (0: anywhere)
};

// Puts every item of sourceFolder (only those matching the wildcard filter, when it is
// not empty) with everything below it at the root of zipFile. A missing zipFile first
// becomes the 24-byte empty archive; an existing one is added to, an entry of the same
// name being replaced. Throws FileError naming the file on any failure, and then
// leaves zipFile as it was. Finished when it returns.
void ZipFolder(const String& zipFile, const String& sourceFolder, const String& filter);
void ZipFolder(const String& zipFile, const String& sourceFolder, const String& filter,
               const ZipFolderOptions& options);

// Writes every item of sourceFolder, with everything below it, as a new archive into out;
// returns the archive's length. Throws FileError naming the file on any failure.
std::uint64_t WriteFolderArchive(zip::ArchiveOutput& out, const String& sourceFolder, const ZipFolderOptions& options);

}  // namespace zi
