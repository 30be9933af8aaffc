// The rules' one clock: the tick count of the fall, the rest and the key
// repeats, and the seconds of the animations and the tumble, both read
// once a frame from one source. Live play reads the machine's clocks;
// a replay feeds the times it recorded.
#pragma once

#include <cstdint>

#include "game/tick_clock.h"

// One frame's time. Seconds travel as whole microseconds so that what a
// replay stores is exactly what the game read.
struct FrameTime {
  std::uint32_t milliseconds = 0;  // wraps at 2^32
  std::int64_t microseconds = 0;
  friend bool operator==(const FrameTime&, const FrameTime&) = default;
};

class FrameTimeSource {
 public:
  virtual ~FrameTimeSource() = default;
  // The time of the frame about to run.
  virtual FrameTime NextFrameTime() = 0;
};

class RulesClock final : public TickClock {
 public:
  // `source` must outlive the clock; null keeps the time where it is set.
  explicit RulesClock(FrameTimeSource* source = nullptr) : source_(source) {}

  // Moves on to the next frame's time: once before each frame, and once
  // before each frame the game-over tumble runs on its own.
  void Advance() {
    if (source_) now_ = source_->NextFrameTime();
  }
  void Set(const FrameTime& now) { now_ = now; }
  void SetSource(FrameTimeSource* source) { source_ = source; }
  FrameTimeSource* Source() const { return source_; }

  std::uint32_t Now() const override { return now_.milliseconds; }
  double Seconds() const { return static_cast<double>(now_.microseconds) / 1e6; }
  const FrameTime& Time() const { return now_; }

 private:
  FrameTimeSource* source_;
  FrameTime now_;
};
