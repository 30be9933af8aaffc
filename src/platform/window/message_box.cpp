#include "platform/window/message_box.h"

#include <SDL.h>

#include "platform/window/window.h"

namespace platform {
namespace {

MessageBoxCapture* activeCapture = nullptr;

Uint32 SdlIcon(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

MessageBoxCapture::MessageBoxCapture() : previous_(activeCapture) { activeCapture = this; }

MessageBoxCapture::~MessageBoxCapture() { activeCapture = previous_; }

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (activeCapture != nullptr) {
    activeCapture->shown_.push_back(ShownMessageBox{owner, text, caption, type});
    return IDOK;
  }
  const int shown =
      SDL_ShowSimpleMessageBox(SdlIcon(type), caption.c_str(), text.c_str(), GetSdlWindow(owner));
  return shown == 0 ? IDOK : 0;
}

}  // namespace platform
