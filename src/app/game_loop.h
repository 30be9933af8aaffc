// CGameLoop: the thread's message loop that runs a game handler's frames
// whenever the queue is empty: first the handler's wait for the frame's
// beat, then the messages that came during it, then the frame.
#pragma once

#include "flow/game_handler.h"
#include "framework/message_loop.h"

class CGameLoop : public CMessageLoop {
 public:
  // Takes and dispatches messages; on an empty queue runs the idle
  // handlers once after each idle-worthy message, else a frame of
  // `handler` (its wait, then once the queue is empty again the frame).
  // Answers WM_QUIT's exit code. Window thread only.
  int Run();

  // Not owned; set by the main frame's creation, cleared by its end.
  CGameHandler* handler = nullptr;
};
