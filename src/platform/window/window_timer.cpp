#include "platform/window/window_timer.h"

#include <SDL.h>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"

namespace platform {
namespace {

// On SDL's timer thread: only the handle travels (a number, never
// dereferenced), and a message for a window gone by then is dropped.
Uint32 Fire(Uint32, void* window) {
  PostMessage(static_cast<HWND>(window), WM_TIMER);
  return 0;
}

}  // namespace

bool WindowTimer::Start(HWND hwnd, std::uint32_t milliseconds) {
  Stop();
  timer_ = SDL_AddTimer(milliseconds, Fire, hwnd);
  return timer_ != 0;
}

void WindowTimer::Stop() {
  if (timer_ != 0) SDL_RemoveTimer(timer_);
  timer_ = 0;
}

}  // namespace platform
