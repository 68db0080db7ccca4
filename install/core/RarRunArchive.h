// RarRunArchive.h — the run's archive operations through the RAR component.
#pragma once

#include "RarComponent.h"
#include "RunServices.h"

namespace zi {

// Uses the component as the script reader left it: open on Files.RAR.
class RarRunArchive : public RunArchive {
 public:
  explicit RarRunArchive(TRAR& rar) : rar_(rar) {}
  std::optional<String> Extract(const String& destination,
                                const std::function<void(const ExtractProgress&)>& onProgress) override;
  bool List(const std::function<void(const ListedEntry&)>& onEntry) override;

 private:
  TRAR& rar_;
};

}  // namespace zi
