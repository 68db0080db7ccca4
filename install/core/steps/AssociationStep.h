// AssociationStep.h — the file types of the project's associations.
#pragma once

#include "install/core/steps/RunStep.h"

namespace zi {

class AssociationStep : public RunStep {
 public:
  explicit AssociationStep(StepContext& c) : c_(c) {}
  size_t Slots() const override { return kSlotCount; }
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  StepContext& c_;
};

}  // namespace zi
