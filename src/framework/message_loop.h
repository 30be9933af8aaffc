// The message loop of one thread: message filters, idle handlers and the
// loop that drives them.
//
// Filters and handlers are not owned; whoever registers one removes it
// before it dies. Window thread only.
#pragma once

#include <vector>

#include "framework/idle_handler.h"
#include "framework/message_filter.h"
#include "platform/window/window_types.h"

class CMessageLoop {
 public:
  bool AddMessageFilter(CMessageFilter* filter);     // false for null
  bool RemoveMessageFilter(CMessageFilter* filter);  // false when absent
  // The game registers no idle handler; the list stays because the game
  // loop's interface is the framework's: filters, idle handlers, message.
  bool AddIdleHandler(CIdleHandler* handler);
  bool RemoveIdleHandler(CIdleHandler* handler);

  // Asks the filters, newest first; true as soon as one consumes msg.
  virtual bool PreTranslateMessage(platform::MSG* msg);
  // Calls each idle handler in order of registration; answers false.
  virtual bool OnIdle(int idleCount);
  virtual ~CMessageLoop() = default;

  // Waits for messages, filters and dispatches them, runs the idle
  // handlers once whenever the queue runs dry after an idle-worthy
  // message; answers WM_QUIT's exit code.
  int Run();

  // Every message re-arms the idle call except mouse moves, paints and the
  // caret's timer, which come in floods and mean no new work.
  static bool IsIdleMessage(const platform::MSG* msg);

 protected:
  std::vector<CMessageFilter*> messageFilters;
  std::vector<CIdleHandler*> idleHandlers;
  platform::MSG msg{};
};
