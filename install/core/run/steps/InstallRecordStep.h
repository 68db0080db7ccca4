// InstallRecordStep.h — the install record and, beside it, the manifest that the uninstall follows.
#pragma once

#include <optional>
#include <string>

#include "install/core/run/steps/RunStep.h"

namespace zi {

class InstallRecordStep : public RunStep {
 public:
  using RunStep::RunStep;
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  bool made_ = false;  // the record and the manifest may exist
  // What an upgrade writes over: the replaced version's record and manifest, which a rollback puts back.
  std::optional<std::string> previousRecord_, previousManifest_;
};

}  // namespace zi
