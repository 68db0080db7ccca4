// WinPacer.h — the run's pacing wait: elapsed time on the monotonic clock, with the window's messages handled
// as they arrive.
#pragma once

#include "install/core/RunServices.h"

namespace zi {

class WinPacer : public Pacer {
 public:
  void Pause(int milliseconds) override;
  void KeepResponsive() override;
  std::int64_t Now() override;
  // True once a quit request arrived during a pause; the program ends after the run.
  bool QuitRequested() const { return quit_; }

 private:
  bool quit_ = false;
};

}  // namespace zi
