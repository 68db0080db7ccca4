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
  // The replaced version's entry, when it had another name: a renamed product keeps one entry.
  void Retire() override;

 private:
  bool made_ = false;  // the entry may exist
};

}  // namespace zi
