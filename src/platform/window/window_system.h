// The window system: SDL's video and event subsystems, the table of our
// windows and the message queue of the window thread.
//
// Exactly one may exist at a time; it belongs to the thread that created it
// (the window thread), and every window and message operation except
// PostMessage and PostQuitMessage must be called on that thread. Without a
// live WindowSystem those operations fail cleanly (null, false or 0).
#pragma once

#include <memory>

namespace platform {

class WindowManager;

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();  // destroys any window still open, without messages
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // False when SDL's video could not start, or another WindowSystem is live.
  bool Ok() const { return manager_ != nullptr; }

 private:
  std::unique_ptr<WindowManager> manager_;
};

}  // namespace platform
