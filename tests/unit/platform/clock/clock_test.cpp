/*
 * Checks the clock functions on the real clock and under a scoped override, whose settable clock
 * drives every reading from one time.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include "platform/clock/settable_clock.h"

namespace {

using platform::SettableClock;

TEST(Clock, RealClockMovesForwardAndHasAFrequency) {
  const std::int64_t counter = platform::PerformanceCounter();
  EXPECT_GT(platform::PerformanceFrequency(), 0);
  // Equal is allowed, as both readings may fall into the same tick.
  EXPECT_GE(platform::PerformanceCounter(), counter);
}

TEST(Clock, OverrideSwitchesEveryReadingAndRestoresTheRealClock) {
  SettableClock clock(1000);
  {
    // The override ends with this block, so the checks after it read the real clock again.
    platform::ScopedClockOverride use(clock);
    EXPECT_EQ(platform::TickCount(), 1000u);
    EXPECT_EQ(platform::MillisecondTime(), 1000u);
    EXPECT_EQ(platform::PerformanceCounter(), 1'000'000);
    EXPECT_EQ(platform::PerformanceFrequency(), SettableClock::kFrequency);

    clock.AdvanceMilliseconds(250);
    clock.AdvanceMicroseconds(999);  // below a millisecond: the tick count stays
    EXPECT_EQ(platform::TickCount(), 1250u);
    EXPECT_EQ(platform::PerformanceCounter(), 1'250'999);
  }
  EXPECT_NE(platform::PerformanceFrequency(), 0);
  EXPECT_NE(platform::PerformanceCounter(), 1'250'999);
}

TEST(Clock, TickCountWrapsAt32BitsWhileTheCounterGoesOn) {
  // The start is 16 below 2^32, so 32 milliseconds later the 32-bit count has wrapped to 16, while
  // the counter, in microseconds, grows by 32,000.
  SettableClock clock(0xFFFFFFF0u);
  platform::ScopedClockOverride use(clock);
  const std::uint32_t before = platform::TickCount();
  const std::int64_t counterBefore = platform::PerformanceCounter();
  clock.AdvanceMilliseconds(32);
  EXPECT_EQ(platform::TickCount(), 16u);
  EXPECT_EQ(platform::TickCount() - before, 32u);  // differences taken unsigned survive the wrap
  EXPECT_EQ(platform::PerformanceCounter() - counterBefore, 32'000);
}

}  // namespace
