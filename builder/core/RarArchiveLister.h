// RarArchiveLister.h — the archive listing through the RAR component.
#pragma once

#include "ArchiveLister.h"
#include "RarComponent.h"

namespace zi {

class RarArchiveLister : public ArchiveLister {
 public:
  explicit RarArchiveLister(TRAR& rar) : rar_(rar) {}
  ArchiveListing ListArchive(const String& fileName) override;

 private:
  TRAR& rar_;
};

}  // namespace zi
