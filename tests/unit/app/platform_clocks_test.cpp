// The game's clocks follow the platform clock, so a test that sets the
// platform clock drives the fall of the piece and the animations alike.
#include "app/platform_clocks.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/clock/settable_clock.h"
#include "timer/game_timer.h"

namespace {

class PlatformClocksTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameTimerForTesting(); }
  void TearDown() override { ResetGameTimerForTesting(); }
};

TEST_F(PlatformClocksTest, TickClockReadsThePlatformTickCountAcrossTheWrap) {
  platform::SettableClock clock(0xFFFFFF00u);
  platform::ScopedClockOverride use(clock);
  PlatformTickClock ticks;
  GameState state(ticks);
  state.NewGame();
  state.SetSpeed(0.002);  // paused: fixes y as it is and startTick at the platform's now
  state.paused = false;
  EXPECT_EQ(state.startTick, 0xFFFFFF00u);

  clock.AdvanceMilliseconds(512);  // past the 32-bit wrap
  EXPECT_EQ(ticks.Now(), 0x100u);
  EXPECT_DOUBLE_EQ(state.CurrentY(), -3.0 + 1.024);
}

TEST_F(PlatformClocksTest, GameTimerCountsSecondsOfThePlatformCounter) {
  platform::SettableClock clock(1000);
  platform::ScopedClockOverride use(clock);
  UsePlatformTimerReadings();
  ASSERT_TRUE(SelectGameTimer());
  GameTimer(TimerStart);
  const double start = GameTimer(TimerNow);

  clock.AdvanceMicroseconds(250'000);
  EXPECT_DOUBLE_EQ(GameTimer(TimerNow) - start, 0.25);
  EXPECT_DOUBLE_EQ(GameTimer(TimerRunTime), 0.25);
  EXPECT_DOUBLE_EQ(GameTimer(TimerDelta), 0.25);
}

}  // namespace
