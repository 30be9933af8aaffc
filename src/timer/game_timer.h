// The game's one clock, in seconds, for animations and the game-over tumble.
// Only the user-interface thread calls it; the state is process-wide.
#pragma once

#include <cstdint>

enum TimerCommand : std::int32_t {
  TimerReset = 0,
  TimerStart = 1,
  TimerStop = 2,
  TimerStep = 3,
  TimerNow = 4,
  TimerRunTime = 5,
  TimerDelta = 6,
};

// The selected clock: null until SelectGameTimer, never changed afterwards.
// Returns seconds, 0.0 for commands that only change state, -1.0 for a
// command outside 0..6.
using GameTimerFunction = double (*)(TimerCommand command);
extern GameTimerFunction GameTimer;

// Chooses the high-resolution variant when a counter frequency can be read
// (and is positive), the millisecond variant otherwise. A second call keeps
// the first choice. Returns true: GameTimer is always set afterwards.
bool SelectGameTimer();

// Where the clock's raw readings come from. Defaults to std::chrono's steady
// clock; the platform clock and tests plug in their own. A null member keeps
// the default for that reading.
struct TimerReadings {
  bool (*frequency)(std::int64_t* countsPerSecond) = nullptr;  // false: no counter
  std::int64_t (*counter)() = nullptr;
  std::uint32_t (*milliseconds)() = nullptr;  // wraps at 2^32
};
void SetTimerReadings(const TimerReadings& readings);

// Tests only: back to the state at load (no selection, zero state, default readings).
void ResetGameTimerForTesting();
