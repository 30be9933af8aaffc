// Where the renderer's present waits for the display's vertical blank, a
// frame composed right after the last present would be a whole refresh old
// by the time it is shown. This sleeps instead until just before the next
// blank, leaving the frame its own work (twice the longest of the last few
// frames, and never less than 4 ms) to read input and compose.
//
// A present that took more than a millisecond waited for a blank, so its
// return marks one; blanks follow it a period apart. Until a present has
// waited (a driver that queues frames without waiting), and again when the
// last such present is more than a quarter of a second old (after a still
// screen), nothing sleeps here and the present keeps its own pace.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display/frame_pacer.h"

namespace platform {

class VBlankWait {
 public:
  // `hz` of 0 or less is taken as 60. Without a clock and a sleeper, those
  // of FramePacer.
  explicit VBlankWait(int hz, FramePacer::Clock clock = nullptr,
                      FramePacer::Sleeper sleepUntil = nullptr);

  // Before the frame reads its input: sleeps until the frame's work would
  // end just before the next blank, when one is known.
  void BeforeFrame();
  // The frame's work is done and its present begins; and the present has
  // returned.
  void BeforePresent();
  void AfterPresent();

  // The clock reading BeforeFrame would sleep until; 0 when it would not.
  std::int64_t Deadline() const;

 private:
  std::int64_t Budget() const;

  std::int64_t period_;
  FramePacer::Clock clock_;
  FramePacer::Sleeper sleepUntil_;
  std::int64_t blank_ = 0;  // the return of the last present that waited
  bool knowsBlank_ = false;
  std::int64_t frameStart_ = 0;
  bool inFrame_ = false;
  std::int64_t presentStart_ = 0;
  std::array<std::int64_t, 8> work_{};
  std::size_t nextWork_ = 0;
};

}  // namespace platform
