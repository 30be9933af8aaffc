/*
 * Sends each clock reading through one atomic pointer to the active source, which starts at the
 * SDL clock. A ScopedClockOverride swaps the pointer and puts the earlier one back when destroyed,
 * so overrides must end in reverse order.
 */
#include "platform/clock/clock.h"

#include <SDL.h>

#include <atomic>

#include "platform/clock/settable_clock.h"

namespace platform {
namespace {

class SdlClock final : public ClockSource {
 public:
  std::uint32_t Ticks() const override { return SDL_GetTicks(); }
  std::int64_t Counter() const override {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
  }
  std::int64_t Frequency() const override {
    const Uint64 f = SDL_GetPerformanceFrequency();
    // Callers divide by the frequency, so 0 becomes 1.
    return f == 0 ? 1 : static_cast<std::int64_t>(f);
  }
};

const SdlClock sdlClock;

// The one switch between the real clock and a test's.
std::atomic<const ClockSource*> activeSource{&sdlClock};

const ClockSource& Active() { return *activeSource.load(std::memory_order_acquire); }

}  // namespace

std::uint32_t TickCount() { return Active().Ticks(); }
std::int64_t PerformanceCounter() { return Active().Counter(); }
std::int64_t PerformanceFrequency() { return Active().Frequency(); }
std::uint32_t MillisecondTime() { return Active().Ticks(); }

// Only the address is kept: `source` must outlive this object and any reading still using it.
ScopedClockOverride::ScopedClockOverride(const ClockSource& source)
    : previous_(activeSource.exchange(&source, std::memory_order_acq_rel)) {}

ScopedClockOverride::~ScopedClockOverride() {
  activeSource.store(previous_, std::memory_order_release);
}

}  // namespace platform
