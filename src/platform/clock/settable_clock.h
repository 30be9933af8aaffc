// A clock that stands still until told to move; for tests.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/clock/clock.h"

namespace platform {

// Counts microseconds: the counter runs at 1 000 000 per second and the tick
// count is the counter divided by 1000, truncated to 32 bits, so the tick
// count wraps exactly as the real one does.
class SettableClock final : public ClockSource {
 public:
  static constexpr std::int64_t kFrequency = 1'000'000;

  explicit SettableClock(std::uint32_t startMs = 0) { SetMilliseconds(startMs); }

  void SetMilliseconds(std::uint32_t ms) { micros_ = std::int64_t{ms} * 1000; }
  void AdvanceMilliseconds(std::int64_t ms) { micros_ += ms * 1000; }
  void AdvanceMicroseconds(std::int64_t us) { micros_ += us; }

  std::uint32_t Ticks() const override {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(micros_.load() / 1000));
  }
  std::int64_t Counter() const override { return micros_.load(); }
  std::int64_t Frequency() const override { return kFrequency; }

 private:
  std::atomic<std::int64_t> micros_{0};
};

// Makes `source` the active clock for this object's lifetime, then restores
// the one that was active before. Not meant to be nested across threads:
// create and destroy on the same thread, innermost first.
class ScopedClockOverride {
 public:
  explicit ScopedClockOverride(const ClockSource& source);
  ~ScopedClockOverride();
  ScopedClockOverride(const ScopedClockOverride&) = delete;
  ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

 private:
  const ClockSource* previous_;
};

}  // namespace platform
