// A one-shot timer for a window: WM_TIMER is posted to it once the time
// has passed, on SDL's timer thread, and taken from the queue as any
// message. Window thread only.
#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

namespace platform {

class WindowTimer {
 public:
  WindowTimer() = default;
  ~WindowTimer() { Stop(); }
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;

  // After `milliseconds`, WM_TIMER (wParam 0) to `hwnd`, once. Started
  // again before then, the time counts from the new start: a burst of
  // changes gives one message after the last. False when SDL has no timer.
  bool Start(HWND hwnd, std::uint32_t milliseconds);
  // No message comes from this start (one already queued still does).
  void Stop();

 private:
  int timer_ = 0;  // SDL's timer id; 0 when none
};

}  // namespace platform
