// PaceKeeperTests.cpp — the pacing adds up to its nominal time on any timer.
#include "install/core/run/PaceKeeper.h"

#include <gtest/gtest.h>

#include "install/core/run/RunServices.h"

namespace zi {
namespace {

// A clock that a wait moves on: by what was asked, rounded up to the timer's tick, plus a fixed lateness.
struct FakeTimer {
  std::int64_t tick = 1;
  std::int64_t lateness = 0;
  std::int64_t now = 0;
  int waits = 0;

  PaceKeeper Keeper() {
    return PaceKeeper([this] { return now; },
                      [this](std::int64_t us) {
                        ++waits;
                        now += (us + tick - 1) / tick * tick + lateness;
                        return true;
                      });
  }
};

// The progress sweep of an uninstall: 1,001 pauses of one to six passes.
std::int64_t SweepPasses(PaceKeeper& keeper) {
  std::int64_t nominal = 0;
  for (int v = 0; v <= 1000; ++v) {
    keeper.Pause(v / 100);
    nominal += PausePasses(v / 100);
  }
  return nominal * 1000;
}

TEST(PaceKeeper, PausesAddUpToTheirPassesWhateverTheTimer) {
  struct Case {
    const char* timer;
    std::int64_t tick, lateness;
  } const cases[] = {
      {"exact", 1, 0},
      {"half a millisecond late", 1, 500},
      {"the 15.6 ms default tick", 15'625, 0},
      {"a 15.6 ms tick, late too", 15'625, 700},
  };
  for (const Case& c : cases) {
    FakeTimer timer{c.tick, c.lateness};
    PaceKeeper keeper = timer.Keeper();
    const std::int64_t nominal = SweepPasses(keeper);
    EXPECT_GE(timer.now, nominal) << c.timer;
    EXPECT_LE(timer.now, nominal + c.tick + c.lateness) << c.timer;
  }
}

TEST(PaceKeeper, WorkBetweenPausesIsNotTakenOffThePacing) {
  FakeTimer timer;
  PaceKeeper keeper = timer.Keeper();
  keeper.Pause(1000);
  timer.now += 3'000'000;  // an extraction between two pauses
  const std::int64_t before = timer.now;
  keeper.Pause(2000);
  EXPECT_EQ(timer.now - before, PausePasses(2000) * 1000);
}

// Drawing a step of the progress sweep takes time that the step's pause then need not wait, but
// the work before the first step (removing the files) is not taken off the sweep.
TEST(PaceKeeper, StepsKeepTheirScheduleWhateverDrawingThemCosts) {
  FakeTimer timer;
  PaceKeeper keeper = timer.Keeper();
  keeper.Pause(1000);
  timer.now += 2'000'000;  // the files removed
  const std::int64_t start = timer.now;
  std::int64_t nominal = 0;
  for (int v = 0; v <= 1000; ++v) {
    timer.now += 400;  // drawing the bar
    keeper.PauseStep(v / 100);
    nominal += PausePasses(v / 100) * 1000;
  }
  EXPECT_GE(timer.now - start, nominal);
  EXPECT_LE(timer.now - start, nominal + 1000) << "the drawing is absorbed by the steps' pauses";
  EXPECT_GE(timer.now - start, 3'000'000) << "the removal before the first step is not";
}

// The cancel question open during a pause holds the run: its time is not taken off the pauses after it,
// which a No leaves to go on as if nothing had been asked.
TEST(PaceKeeper, AHoldDuringAPauseDoesNotShortenThePausesAfterIt) {
  std::int64_t now = 0;
  bool held = false;
  PaceKeeper keeper([&] { return now; },
                    [&](std::int64_t us) {
                      now += us + (held ? 0 : 5'000'000);
                      held = true;
                      return true;
                    });
  keeper.Pause(1000);
  const std::int64_t before = now;
  keeper.Pause(2000);
  keeper.PauseStep(10);
  keeper.PauseStep(10);
  const std::int64_t nominal = (PausePasses(2000) + 2 * PausePasses(10)) * 1000;
  EXPECT_LE(now - before, nominal);
  EXPECT_GE(now - before, nominal - 100'000) << "no more than a late timer's overrun comes off";
}

// A quit request during a pause ends it at once instead of waiting out its passes.
TEST(PaceKeeper, AStoppedWaitEndsThePause) {
  std::int64_t now = 0;
  int waits = 0;
  PaceKeeper keeper([&] { return now; },
                    [&](std::int64_t) {
                      now += 1000;
                      ++waits;
                      return false;
                    });
  keeper.Pause(2000);
  EXPECT_EQ(waits, 1);
}

}  // namespace
}  // namespace zi
