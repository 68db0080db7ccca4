// ArchiveLister.h — reading the entry names and unpacked size of an archive, behind an interface.
#pragma once

#include <cstdint>

#include "common/core/Text.h"

namespace zi {

struct ArchiveListing {
  StringList Names;  // as the archive stores them, folders included; a split file once
  std::uint64_t UnCompressedSize = 0;
  String Error;  // empty when the archive was read; otherwise why it could not be
  StringList EncryptedNames = {};  // the entries whose data needs a password
  StringList FolderNames = {};     // the entries that are folders
};

class ArchiveLister {
 public:
  virtual ~ArchiveLister() = default;
  virtual ArchiveListing ListArchive(const String& fileName) = 0;
};

}  // namespace zi
