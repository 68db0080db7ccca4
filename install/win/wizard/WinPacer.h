// WinPacer.h — the run's pacing wait: elapsed time on the performance counter, with the window's messages
// handled as they arrive.
#pragma once

#include "install/core/run/PaceKeeper.h"
#include "install/core/run/RunServices.h"

namespace zi {

class WinPacer : public Pacer {
 public:
  WinPacer();
  void Pause(int milliseconds) override { keeper_.Pause(milliseconds); }
  void PauseStep(int milliseconds) override { keeper_.PauseStep(milliseconds); }
  void KeepResponsive() override;
  std::int64_t Now() override { return Microseconds() / 1000; }
  // True once a quit request arrived during a pause; the program ends after the run.
  bool QuitRequested() const { return quit_; }

 private:
  std::int64_t Microseconds() const;
  bool WaitAtMost(std::int64_t microseconds);

  std::int64_t ticksPerSecond_ = 0;
  bool quit_ = false;
  PaceKeeper keeper_;
};

}  // namespace zi
