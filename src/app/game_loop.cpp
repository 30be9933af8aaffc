#include "app/game_loop.h"

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"

int CGameLoop::Run() {
  bool doIdle = true;
  // The frame's wait is over: what came during it is taken first, then
  // the frame reads its input, composes and shows at once.
  bool frameDue = false;
  for (;;) {
    if (platform::PeekMessage(&msg, nullptr, 0, 0, platform::PM_REMOVE)) {
      if (msg.message == platform::WM_QUIT) return static_cast<int>(msg.wParam);
      if (IsIdleMessage(&msg)) doIdle = true;
      if (!PreTranslateMessage(&msg)) {
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
      }
    } else if (doIdle) {
      OnIdle(0);
      doIdle = false;
    } else if (handler != nullptr) {
      if (handler->WantsToWait() != 0) {
        platform::WaitMessage();
      } else if (!frameDue) {
        handler->WaitForFrame();
        frameDue = true;
      } else {
        frameDue = false;
        handler->RunFrame();
      }
    } else {
      // Nothing to run until a message comes: wait for it rather than spin.
      platform::WaitMessage();
    }
  }
}
