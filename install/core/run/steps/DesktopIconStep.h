// DesktopIconStep.h — the desktop icons of the project's list.
#pragma once

#include "install/core/run/steps/RunStep.h"

namespace zi {

class DesktopIconStep : public SlotStep {
 public:
  using SlotStep::SlotStep;
  void Make(size_t slot) override;
  void Remove(size_t slot) override;
  void Undo() override;
  void Retire() override;

 private:
  void RemoveIcon(const DesktopIcon& s);
};

}  // namespace zi
