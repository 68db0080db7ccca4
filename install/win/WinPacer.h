// WinPacer.h — the run's pacing wait: one-millisecond sleeps, each followed by the window's pending messages.
#pragma once

#include "install/core/RunServices.h"

namespace zi {

class WinPacer : public Pacer {
 public:
  void Pause(int milliseconds) override;
  // True once a quit request arrived during a pause; the program ends after the run.
  bool QuitRequested() const { return quit_; }

 private:
  bool quit_ = false;
};

}  // namespace zi
