/*
 * Feeds the game's clocks from the platform: tick counts for the rules, and the three raw readings
 * that GameTimer works from.
 */
#include "app/platform_clocks.h"

#include <cmath>

#include "platform/clock/clock.h"
#include "timer/game_timer.h"

std::uint32_t PlatformTickClock::Now() const {
  return platform::TickCount();
}

FrameTime PlatformFrameTimes::NextFrameTime() {
  const double seconds = GameTimer ? GameTimer(TimerNow) : 0.0;
  // Seconds become whole microseconds, rounded to the nearest: 0.0166667 gives 16667.
  return {platform::TickCount(), std::llround(seconds * 1e6)};
}

namespace {

bool ReadFrequency(std::int64_t* countsPerSecond) {
  *countsPerSecond = platform::PerformanceFrequency();
  return *countsPerSecond > 0;
}

std::int64_t ReadCounter() {
  return platform::PerformanceCounter();
}

std::uint32_t ReadMilliseconds() {
  return platform::MillisecondTime();
}

}  // namespace

void UsePlatformTimerReadings() {
  SetTimerReadings({&ReadFrequency, &ReadCounter, &ReadMilliseconds});
}
