/*
 * Holds back key-downs of keys that were held when the window gained the focus. HearSystemEvent
 * keeps the set of those X key codes and remembers the latest code; Passes uses it to judge the
 * SDL key event that follows. Each system event must therefore be fed in before its key event.
 */
#include "platform/input/held_keys.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

void HeldKeys::Start() {
  if (started_) return;
  previousState_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  started_ = true;
}

void HeldKeys::Stop() {
  if (!started_) return;
  SDL_EventState(SDL_SYSWMEVENT, previousState_);
  started_ = false;
}

void HeldKeys::HearSystemEvent(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message->msg.x11.event;
  switch (x.type) {
    case KeymapNotify:
      // Byte 0 stands for key codes 0 to 7, which X never uses; the event
      // does not even carry it.
      held_.reset();
      // Bit b of byte n is key code 8n + b: byte 4, bit 6 is 38.
      for (int byte = 1; byte < 32; ++byte)
        for (int bit = 0; bit < 8; ++bit)
          if (static_cast<unsigned char>(x.xkeymap.key_vector[byte]) & (1u << bit))
            held_.set(static_cast<std::size_t>(byte * 8 + bit));
      break;
    case KeyPress:
      lastKeycode_ = static_cast<int>(x.xkey.keycode & 0xFF);
      break;
    case KeyRelease:
      lastKeycode_ = static_cast<int>(x.xkey.keycode & 0xFF);
      held_.reset(static_cast<std::size_t>(lastKeycode_));
      break;
    case FocusOut:
      held_.reset();
      break;
    default:
      break;
  }
#else
  (void)event;
#endif
}

bool HeldKeys::Passes(const SDL_Event& keyEvent) {
  const int keycode = lastKeycode_;
  // Used once, so a later key event without an X event of its own passes instead of being judged
  // by a stale code.
  lastKeycode_ = -1;
  return keyEvent.type != SDL_KEYDOWN || keycode < 0 ||
         !held_.test(static_cast<std::size_t>(keycode));
}

}  // namespace platform
