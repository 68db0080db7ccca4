// UninstallEntryStep.h — the entry in Windows' list of installed programs.
#pragma once

#include "install/core/run/steps/RunStep.h"

namespace zi {

class UninstallEntryStep : public RunStep {
 public:
  using RunStep::RunStep;
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  bool made_ = false;  // the entry may exist
};

}  // namespace zi
