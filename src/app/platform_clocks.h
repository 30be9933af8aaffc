// The machine's clocks behind the game's two clock seams: the tick count
// the rules read, and the raw readings of GameTimer.
#pragma once

#include <cstdint>

#include "game/rules_clock.h"
#include "game/tick_clock.h"

// The tick count of the platform clock: the clock that stamps key events,
// so the fall of the piece and key auto-repeat share one time base.
class PlatformTickClock final : public TickClock {
 public:
  std::uint32_t Now() const override;
};

// The frame times of live play: the platform's tick count and GameTimer's
// reading (0 before a clock is selected).
class PlatformFrameTimes final : public FrameTimeSource {
 public:
  FrameTime NextFrameTime() override;
};

// Points GameTimer's raw readings at the platform clock. Call before
// SelectGameTimer, on the thread that will use the clock.
void UsePlatformTimerReadings();
