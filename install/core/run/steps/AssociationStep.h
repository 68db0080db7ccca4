// AssociationStep.h — the file types of the project's associations.
#pragma once

#include "install/core/run/steps/RunStep.h"

namespace zi {

class AssociationStep : public SlotStep {
 public:
  using SlotStep::SlotStep;
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;
  void Retire() override;

 private:
  void Unregister(const Association& s);
};

}  // namespace zi
