// RememberedListing.h — an archive lister that keeps the last listing, so the import and
// the report, which runs on every keystroke, read one archive once.
#pragma once

#include <optional>

#include "builder/core/ArchiveLister.h"

namespace zi {

class RememberedListing : public ArchiveLister {
 public:
  explicit RememberedListing(ArchiveLister& source) : source_(source) {}

  // The remembered listing when it is of the same file; otherwise the source's.
  ArchiveListing ListArchive(const String& fileName) override {
    if (!last_ || lastFile_ != fileName) {
      last_ = source_.ListArchive(fileName);
      lastFile_ = fileName;
    }
    return *last_;
  }
  // The next listing reads the archive again: it may have been rebuilt under its name.
  void Forget() { last_.reset(); }

 private:
  ArchiveLister& source_;
  String lastFile_;
  std::optional<ArchiveListing> last_;
};

}  // namespace zi
