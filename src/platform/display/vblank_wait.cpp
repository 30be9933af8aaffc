#include "platform/display/vblank_wait.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr std::int64_t kMillisecond = 1'000'000;
constexpr std::int64_t kLeastBudget = 4 * kMillisecond;
constexpr std::int64_t kWaitedPresent = kMillisecond;
// A blank seen longer ago than this says little of the next one: the
// refresh rate SDL reports is rounded, and the error adds up.
constexpr std::int64_t kBlankKeptFor = 250 * kMillisecond;

}  // namespace

VBlankWait::VBlankWait(int hz, FramePacer::Clock clock, FramePacer::Sleeper sleepUntil)
    : period_(FramePacer(hz).PeriodNs()),
      clock_(clock ? std::move(clock) : FramePacer::Clock(&FramePacer::MonotonicNow)),
      sleepUntil_(sleepUntil ? std::move(sleepUntil)
                             : FramePacer::Sleeper(&FramePacer::SleepUntil)) {}

std::int64_t VBlankWait::Budget() const {
  const std::int64_t longest = *std::max_element(work_.begin(), work_.end());
  return std::min(std::max(2 * longest, kLeastBudget), period_);
}

std::int64_t VBlankWait::Deadline() const {
  if (!knowsBlank_) return 0;
  const std::int64_t budget = Budget();
  if (budget >= period_) return 0;
  const std::int64_t now = clock_();
  if (now - blank_ > kBlankKeptFor) return 0;
  // The first blank that still leaves the whole budget from now.
  std::int64_t next = blank_ + period_;
  if (next - budget < now) next += ((now - (next - budget)) / period_ + 1) * period_;
  return next - budget;
}

void VBlankWait::BeforeFrame() {
  if (const std::int64_t deadline = Deadline(); deadline > clock_()) sleepUntil_(deadline);
  frameStart_ = clock_();
  inFrame_ = true;
}

void VBlankWait::BeforePresent() {
  presentStart_ = clock_();
  if (!inFrame_) return;
  inFrame_ = false;
  work_[nextWork_] = presentStart_ - frameStart_;
  nextWork_ = (nextWork_ + 1) % work_.size();
}

void VBlankWait::AfterPresent() {
  const std::int64_t now = clock_();
  if (now - presentStart_ > kWaitedPresent) {
    blank_ = now;
    knowsBlank_ = true;
  }
}

}  // namespace platform
