// PaceKeeper.cpp — a wait that overran is taken off the next pauses: a timer that wakes every 15.6 ms
// would otherwise stretch a pause of one pass to 15.6 times its length.
#include "install/core/run/PaceKeeper.h"

#include <algorithm>

#include "install/core/run/RunServices.h"

namespace zi {
namespace {

// A wait that returns later than this was held, by a question the window asked or by its move loop, rather
// than late: only this much of it is taken off the next pauses, which a hold must not cut short.
constexpr std::int64_t kLongestLateness = 100'000;

}  // namespace

void PaceKeeper::PauseFrom(std::int64_t start, int milliseconds, bool step) {
  const std::int64_t end = start + std::int64_t{PausePasses(milliseconds)} * 1000 - overrun_;
  std::int64_t now = clock_();
  while (now < end) {
    if (!wait_(end - now)) {
      overrun_ = 0;
      stepEnded_.reset();
      return;
    }
    now = clock_();
  }
  overrun_ = std::min(now - end, kLongestLateness);
  stepEnded_ = step ? std::optional<std::int64_t>(now) : std::nullopt;
}

}  // namespace zi
