// RarArchiveLister.h — the archive listing through the RAR component.
#pragma once

#include "builder/core/ArchiveLister.h"
#include "common/core/RarComponent.h"

namespace zi {

class RarArchiveLister : public ArchiveLister {
 public:
  explicit RarArchiveLister(TRAR& rar) : rar_(rar) {}
  ArchiveListing ListArchive(const String& fileName) override;

 private:
  TRAR& rar_;
};

}  // namespace zi
