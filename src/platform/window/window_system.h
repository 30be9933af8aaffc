// The window system: SDL's video and event subsystems, the table of our
// windows and the message queue of the window thread.
//
// Exactly one may exist at a time; it belongs to the thread that created it
// (the window thread), and every window and message operation except
// PostMessage and PostQuitMessage must be called on that thread. Without a
// live WindowSystem those operations fail cleanly (null, false or 0).
#pragma once

#include <memory>
#include <string>

#include "platform/window/gone_window_errors.h"

namespace platform {

class WindowManager;

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();  // destroys any window still open, without messages
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // False when SDL's video could not start, started only on a driver that
  // shows no window (see video_driver.h), or another WindowSystem is live.
  bool Ok() const { return manager_ != nullptr; }
  // Why Ok() is false, for a person ("no display (...)"); empty when true.
  const std::string& Failure() const { return failure_; }

 private:
  std::unique_ptr<WindowManager> manager_;
  std::string failure_;
  std::unique_ptr<GoneWindowErrors> goneWindowErrors_;
};

}  // namespace platform
