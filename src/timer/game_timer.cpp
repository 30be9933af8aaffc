/*
 * Keeps a pausable clock in one of two forms, counts of a high-resolution counter or seconds made
 * from milliseconds, and puts the chosen one behind the GameTimer pointer. Both answer the same
 * commands from a base, a stop time and a reference for deltas, and both take raw time through the
 * replaceable readings. Readings of another source belong before SelectGameTimer, because the
 * frequency is read there once and the choice then stays.
 */
#include "timer/game_timer.h"

#include <chrono>

GameTimerFunction GameTimer = nullptr;

namespace {

using Steady = std::chrono::steady_clock;

// A steady clock with a period of 1/1,000,000,000 second gives 1,000,000,000 counts per second.
bool SteadyFrequency(std::int64_t* countsPerSecond) {
  *countsPerSecond = Steady::period::den / Steady::period::num;
  return true;
}

std::int64_t SteadyCounter() {
  return Steady::now().time_since_epoch().count();
}

std::uint32_t SteadyMilliseconds() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch());
  // Keeps the low 32 bits, so the value starts again from 0 after 2^32 milliseconds, about 49.7
  // days.
  return static_cast<std::uint32_t>(ms.count());
}

constexpr TimerReadings DefaultReadings{SteadyFrequency, SteadyCounter, SteadyMilliseconds};

TimerReadings readings = DefaultReadings;

// Counter variant: counts; a stop time of 0 means running.
struct CounterClock {
  std::int64_t frequency = 0;
  std::int64_t base = 0;
  std::int64_t stop = 0;
  std::int64_t deltaReference = 0;
};
CounterClock counterClock;

// Millisecond variant: seconds; a stop time of 0.0 means running.
struct MillisecondClock {
  double base = 0.0;
  double stop = 0.0;
  double deltaReference = 0.0;
};
MillisecondClock millisecondClock;

// Wrapping 64-bit arithmetic: readings are arbitrary, overflow must not be UB.
std::int64_t Add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t Sub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

bool IsCommand(TimerCommand command) {
  return command >= TimerReset && command <= TimerDelta;
}

// A stopped clock works on its stop time, except for starting it and for
// TimerNow, which always reads the clock.
bool UsesStopTime(bool stopped, TimerCommand command) {
  return stopped && command != TimerStart && command != TimerNow;
}

double CounterTimer(TimerCommand command) {
  if (!IsCommand(command)) return -1.0;
  CounterClock& s = counterClock;
  const double frequency = static_cast<double>(s.frequency);
  // Handled before the clock is read, as it needs no reading. A stopped clock moves on by a tenth
  // of a second: at 1000 counts per second, stop grows by 100, and the next run time and delta by
  // 0.1.
  if (command == TimerStep) {
    s.stop = Add(s.stop, s.frequency / 10);
    return 0.0;
  }
  const std::int64_t t = UsesStopTime(s.stop != 0, command) ? s.stop : readings.counter();
  switch (command) {
    case TimerReset:
      // On a stopped clock t is the stop time, so the run time becomes 0 and the clock stays
      // stopped.
      s.base = t;
      s.deltaReference = t;
      return 0.0;
    case TimerStart:
      // Moves the base on by the length of the pause. With base 100, stop 300 and a start at 500,
      // the base becomes 300 and the run time is 200, as it was at the stop.
      s.base = Add(s.base, Sub(t, s.stop));
      s.stop = 0;
      // Without this the first delta after a pause would include the pause.
      s.deltaReference = t;
      return 0.0;
    case TimerStop:
      // For a clock already stopped t is its own stop time, so stopping again changes nothing.
      s.stop = t;
      return 0.0;
    case TimerNow:
      return static_cast<double>(t) / frequency;
    case TimerRunTime:
      return static_cast<double>(Sub(t, s.base)) / frequency;
    case TimerDelta: {
      const std::int64_t delta = Sub(t, s.deltaReference);
      // The next delta counts from here; on a stopped clock it is 0 until a step or a start.
      s.deltaReference = t;
      return static_cast<double>(delta) / frequency;
    }
    case TimerStep:
      break;
  }
  return -1.0;
}

// The same rules as CounterTimer, with the state held in seconds, so no frequency is needed.
double MillisecondTimer(TimerCommand command) {
  if (!IsCommand(command)) return -1.0;
  MillisecondClock& s = millisecondClock;
  if (command == TimerStep) {
    s.stop += 0.1;
    return 0.0;
  }
  const double t = UsesStopTime(s.stop != 0.0, command) ? s.stop : readings.milliseconds() * 0.001;
  switch (command) {
    case TimerReset:
      s.base = t;
      s.deltaReference = t;
      return 0.0;
    case TimerStart:
      // With base 1.0, stop 3.0 and a start at 5.0, the base becomes 3.0 and the run time goes on
      // from 2.0.
      s.base += t - s.stop;
      s.stop = 0.0;
      s.deltaReference = t;
      return 0.0;
    case TimerStop:
      s.stop = t;
      return 0.0;
    case TimerNow:
      return t;
    case TimerRunTime:
      return t - s.base;
    case TimerDelta: {
      const double delta = t - s.deltaReference;
      s.deltaReference = t;
      return delta;
    }
    case TimerStep:
      break;
  }
  return -1.0;
}

}  // namespace

bool SelectGameTimer() {
  if (GameTimer != nullptr) return true;
  std::int64_t frequency = 0;
  // A zero or negative frequency would turn every reading into inf or NaN.
  if (readings.frequency(&frequency) && frequency > 0) {
    // CounterTimer divides by this value, so it is set before the pointer makes that function
    // reachable.
    counterClock.frequency = frequency;
    GameTimer = CounterTimer;
  } else {
    GameTimer = MillisecondTimer;
  }
  return true;
}

// Each reading falls back by itself, so a caller may replace just one. A clock already selected
// takes its next reading from the new source but keeps its variant, its frequency and its state.
void SetTimerReadings(const TimerReadings& supplied) {
  readings.frequency = supplied.frequency ? supplied.frequency : DefaultReadings.frequency;
  readings.counter = supplied.counter ? supplied.counter : DefaultReadings.counter;
  readings.milliseconds =
      supplied.milliseconds ? supplied.milliseconds : DefaultReadings.milliseconds;
}

void ResetGameTimerForTesting() {
  GameTimer = nullptr;
  // Clears the frequency too; the next SelectGameTimer fills it again if it chooses the counter.
  counterClock = {};
  millisecondClock = {};
  readings = DefaultReadings;
}
