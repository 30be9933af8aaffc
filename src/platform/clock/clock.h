// The machine's clocks, read through one switchable source so that tests
// can run on a clock they set and advance.
//
// Every reading goes through the active ClockSource: the SDL clocks by
// default, a SettableClock while a ScopedClockOverride is alive. Readings
// may be taken from any thread.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the clock's origin, wrapping at 2^32: the same clock
// that stamps SDL's key events (SDL_GetTicks).
std::uint32_t TickCount();

// High-resolution counter and its counts per second (never 0).
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();

// The millisecond timer: milliseconds as an unsigned 32-bit number. Same
// clock as TickCount.
std::uint32_t MillisecondTime();

// Where the readings above come from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual std::uint32_t Ticks() const = 0;
  virtual std::int64_t Counter() const = 0;
  virtual std::int64_t Frequency() const = 0;
};

}  // namespace platform
