// GroupShortcutStep.h — the shortcuts of the project's program groups.
#pragma once

#include "install/core/run/steps/RunStep.h"

namespace zi {

class GroupShortcutStep : public SlotStep {
 public:
  using SlotStep::SlotStep;
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;
  void Retire() override;

 private:
  void RemoveLogged(const ProgramGroup& g);
};

}  // namespace zi
