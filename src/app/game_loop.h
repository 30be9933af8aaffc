// CGameLoop: the thread's message loop that never sleeps while a game
// handler is set: every pass that finds the queue empty runs a frame.
#pragma once

#include "app/message_loop.h"
#include "flow/game_handler.h"

class CGameLoop : public CMessageLoop {
 public:
  // Takes and dispatches messages; on an empty queue runs the idle
  // handlers once after each idle-worthy message, else a frame of
  // `handler`. Answers WM_QUIT's exit code. Window thread only.
  int Run();

  // Not owned; set by the main frame's creation, cleared by its end.
  CGameHandler* handler = nullptr;
};
