// UninstallEntryStep.h — the entry in Windows' list of installed programs.
#pragma once

#include "install/core/steps/RunStep.h"

namespace zi {

class UninstallEntryStep : public RunStep {
 public:
  explicit UninstallEntryStep(StepContext& c) : c_(c) {}
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  StepContext& c_;
  bool made_ = false;  // the entry may exist
};

}  // namespace zi
