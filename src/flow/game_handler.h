// What the game loop asks of the game whenever no window message waits.
#pragma once

#include <cstdint>

#include "base/hresult.h"

class CGameHandler {
 public:
  // Non-zero: block until the next window message instead of a frame.
  virtual std::int32_t WantsToWait() = 0;
  // One frame; the loop ignores the result.
  virtual HRESULT RunFrame() = 0;
  // Before each frame, and before the messages that came meanwhile are
  // taken: waits until the frame is due, so that what it reads is shown
  // by it. Nothing by default.
  virtual void WaitForFrame() {}

 protected:
  ~CGameHandler() = default;
};
