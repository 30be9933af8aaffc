// The clock of a test: stands still until the test moves it. While it
// lives it is every clock the game reads: the tick count and the counter
// of platform/clock, the game timer (in seconds), and, as a TickClock, the
// clock of the rules.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "game/tick_clock.h"
#include "platform/clock/settable_clock.h"
#include "timer/game_timer.h"

namespace test_support {

class FakeClock final : public TickClock {
 public:
  // One at a time: the game timer is process-wide.
  explicit FakeClock(std::uint32_t startMs = 0) : source_(startMs) {
    current_ = this;
    ResetGameTimerForTesting();
    TimerReadings readings;
    readings.frequency = [](std::int64_t* perSecond) {
      *perSecond = platform::SettableClock::kFrequency;
      return true;
    };
    readings.counter = [] {
      current_->source_.AdvanceMicroseconds(step_);
      if (onReading_) onReading_();
      return current_->source_.Counter();
    };
    readings.milliseconds = [] { return current_->source_.Ticks(); };
    SetTimerReadings(readings);
    SelectGameTimer();
    GameTimer(TimerStart);
  }
  ~FakeClock() override {
    ResetGameTimerForTesting();
    current_ = nullptr;
    step_ = 0;
    onReading_ = nullptr;
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  std::uint32_t Now() const override { return source_.Ticks(); }
  std::uint32_t Ticks() const { return source_.Ticks(); }
  std::int64_t Counter() const { return source_.Counter(); }

  void SetMilliseconds(std::uint32_t ms) { source_.SetMilliseconds(ms); }
  void AdvanceMilliseconds(std::int64_t ms) { source_.AdvanceMilliseconds(ms); }
  void AdvanceMicroseconds(std::int64_t us) { source_.AdvanceMicroseconds(us); }
  // The game timer then reads exactly `seconds` (to the microsecond).
  void SetSeconds(double seconds) {
    source_.AdvanceMicroseconds(std::llround(seconds * 1e6) - source_.Counter());
  }

  // With `micros`, every reading of the game timer first moves the clock
  // on, so that loops waiting on it make progress.
  static void StepEveryReading(std::int64_t micros) { step_ = micros; }
  // Runs before every reading of the game timer; the tumble reads it once
  // a frame, after the frame before it was presented. Empty to stop.
  static void OnEveryReading(std::function<void()> look) { onReading_ = std::move(look); }

 private:
  platform::SettableClock source_;
  platform::ScopedClockOverride override_{source_};
  static inline FakeClock* current_ = nullptr;
  static inline std::int64_t step_ = 0;
  static inline std::function<void()> onReading_;
};

}  // namespace test_support
