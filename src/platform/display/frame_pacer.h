// Paces presentation where nothing else does (no vsync): each call waits
// until the next refresh of the display is due, so that a loop that
// presents as fast as it can runs at the display's rate instead of
// spinning. A frame that comes late is not held back and no frame is ever
// dropped: the beat moves on from a late frame rather than catching up.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class FramePacer {
 public:
  using Clock = std::function<std::int64_t()>;        // nanoseconds, monotonic
  using Sleeper = std::function<void(std::int64_t)>;  // until that clock reading

  // `hz` of 0 or less is taken as 60. Without a clock and a sleeper, the
  // monotonic clock and an absolute-time sleep.
  explicit FramePacer(int hz, Clock clock = nullptr, Sleeper sleepUntil = nullptr);

  // Returns at the next beat (at once for the first call and for a frame
  // that is already late).
  void Wait();
  // The beat starts now, without waiting.
  void Restart();

  std::int64_t PeriodNs() const { return period_; }

  // The defaults: CLOCK_MONOTONIC, and an absolute-time sleep on it.
  static std::int64_t MonotonicNow();
  static void SleepUntil(std::int64_t deadline);

 private:
  std::int64_t period_;
  Clock clock_;
  Sleeper sleepUntil_;
  std::int64_t next_ = 0;
  bool started_ = false;
};

}  // namespace platform
