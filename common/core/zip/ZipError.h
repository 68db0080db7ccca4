// ZipError.h — the error for an archive that is damaged, truncated, unsupported or unsafe to extract.
#pragma once

#include "common/core/FileError.h"

namespace zi {

class ZipError : public FileError {
 public:
  using FileError::FileError;
};

namespace zip {

// ZIP archive "<file>" <problem>.
inline ZipError ArchiveError(const String& zipFile, StringView problem) {
  return ZipError(u"ZIP archive \"" + zipFile + u"\" " + String(problem) + u".");
}

}  // namespace zip
}  // namespace zi
