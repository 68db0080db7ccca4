// DesktopIconStep.h — the desktop icons of the project's list.
#pragma once

#include "install/core/steps/RunStep.h"

namespace zi {

class DesktopIconStep : public RunStep {
 public:
  explicit DesktopIconStep(StepContext& c) : c_(c) {}
  size_t Slots() const override { return kSlotCount; }
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;

 private:
  StepContext& c_;
};

}  // namespace zi
