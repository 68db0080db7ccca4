// PaceKeeper.h — how long each pacing pause waits, so that a run's pauses add up to their nominal time
// whatever the timer's resolution and however late a wait returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zi {

class PaceKeeper {
 public:
  // Microseconds on a monotonic clock.
  using Clock = std::function<std::int64_t()>;
  // Waits at most this many microseconds, handling the window's messages; false once the run must stop pausing.
  using Wait = std::function<bool(std::int64_t)>;

  PaceKeeper(Clock clock, Wait wait) : clock_(std::move(clock)), wait_(std::move(wait)) {}

  // Waits the pause's passes of one millisecond, less what earlier waits overran.
  void Pause(int milliseconds) { PauseFrom(clock_(), milliseconds, false); }
  // A pause between two steps of a progress animation: the time since the previous step's pause
  // ended (drawing the step) counts towards it, so the steps keep their schedule on the clock.
  void PauseStep(int milliseconds) {
    PauseFrom(stepEnded_ ? *stepEnded_ : clock_(), milliseconds, true);
  }

 private:
  void PauseFrom(std::int64_t start, int milliseconds, bool step);

  Clock clock_;
  Wait wait_;
  std::int64_t overrun_ = 0;
  std::optional<std::int64_t> stepEnded_;  // when the last pause ended, if it was a step's
};

}  // namespace zi
