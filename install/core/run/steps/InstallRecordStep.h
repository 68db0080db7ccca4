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
  String RecordsFolder() const;
  // The current user's records folder goes with its last record; the Windows folder stays.
  void RemoveEmptyRecordsFolder();

  bool made_ = false;  // the record and the manifest may exist
  // What an upgrade writes over: the replaced version's record and manifest, which a rollback puts back.
  std::optional<std::string> previousRecord_, previousManifest_;
};

}  // namespace zi
