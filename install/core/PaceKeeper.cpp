// PaceKeeper.cpp — a wait that overran is taken off the next pauses: a timer that wakes every 15.6 ms
// would otherwise stretch a pause of one pass to 15.6 times its length.
#include "install/core/PaceKeeper.h"

#include "install/core/RunServices.h"

namespace zi {

void PaceKeeper::Pause(int milliseconds) {
  const std::int64_t end = clock_() + std::int64_t{PausePasses(milliseconds)} * 1000 - overrun_;
  std::int64_t now = clock_();
  while (now < end) {
    if (!wait_(end - now)) {
      overrun_ = 0;
      return;
    }
    now = clock_();
  }
  overrun_ = now - end;
}

}  // namespace zi
