#include "platform/display/frame_pacer.h"

#include <time.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

}  // namespace

std::int64_t FramePacer::MonotonicNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * kSecond + t.tv_nsec;
}

// An absolute deadline does not drift with the time spent getting here.
void FramePacer::SleepUntil(std::int64_t deadline) {
  const timespec t{static_cast<time_t>(deadline / kSecond), static_cast<long>(deadline % kSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

FramePacer::FramePacer(int hz, Clock clock, Sleeper sleepUntil)
    : period_(kSecond / (hz > 0 ? hz : 60)),
      clock_(clock ? std::move(clock) : Clock(&MonotonicNow)),
      sleepUntil_(sleepUntil ? std::move(sleepUntil) : Sleeper(&SleepUntil)) {}

void FramePacer::Wait() {
  const std::int64_t now = clock_();
  if (!started_ || now >= next_) {
    // The first frame, or a late one: shown now, and the beat starts here.
    started_ = true;
    next_ = now + period_;
    return;
  }
  sleepUntil_(next_);
  next_ += period_;
}

void FramePacer::Restart() {
  started_ = true;
  next_ = clock_() + period_;
}

}  // namespace platform
