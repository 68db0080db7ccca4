// GroupShortcutStep.h — the shortcuts of the project's program groups.
#pragma once

#include <set>

#include "install/core/steps/RunStep.h"

namespace zi {

class GroupShortcutStep : public RunStep {
 public:
  explicit GroupShortcutStep(StepContext& c) : c_(c) {}
  size_t Slots() const override { return kSlotCount; }
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  StepContext& c_;
  std::set<String> groupsRemoved_;  // a group's shortcuts go once, whichever of its slots comes first
};

}  // namespace zi
