// The framework module: the window system's lifetime and the table of
// message loops by thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/hresult.h"

namespace platform {
class WindowSystem;
}
class CMessageLoop;

class CAppModule {
 public:
  CAppModule();
  ~CAppModule();
  CAppModule(const CAppModule&) = delete;
  CAppModule& operator=(const CAppModule&) = delete;

  // Starts the window system on the calling thread, which becomes the
  // window thread. E_FAIL when SDL's video cannot start or offers no
  // display to show a window on (InitFailure says why); the loop table
  // works either way. A second Init before Term does nothing.
  HRESULT Init();
  // Why the last Init failed, for a person; empty after a success.
  const std::string& InitFailure() const { return initFailure_; }
  // Closes any window left (without messages), stops the window system and
  // empties the loop table.
  void Term();

  // The loop table; any thread, under the module's lock. Loops are not
  // owned. AddMessageLoop fails for null or when the thread already has one.
  bool AddMessageLoop(CMessageLoop* loop);
  bool RemoveMessageLoop();              // the calling thread's; false when it has none
  CMessageLoop* GetMessageLoop() const;  // the calling thread's, or null
  CMessageLoop* GetMessageLoop(std::thread::id thread) const;

 private:
  mutable std::mutex lock_;
  std::map<std::thread::id, CMessageLoop*> loops_;
  std::unique_ptr<platform::WindowSystem> windowSystem_;
  std::string initFailure_;
};

// The process's module.
CAppModule& AppModule();
