#include "platform/window/gone_window_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's handler is one for the whole process, a plain function: the one
// it replaced must be kept where that function finds it.
XErrorHandler previousHandler = nullptr;

int PassGoneWindowMessages(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

GoneWindowErrors::GoneWindowErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0 || previousHandler != nullptr) return;
  // After SDL's own (which gives back a changed display mode, then calls
  // Xlib's): every other error still goes that way.
  previousHandler = XSetErrorHandler(PassGoneWindowMessages);
  installed_ = true;
}

GoneWindowErrors::~GoneWindowErrors() {
  if (!installed_) return;
  // SDL puts back Xlib's own when its video ends: that one stays.
  const XErrorHandler current = XSetErrorHandler(previousHandler);
  if (current != PassGoneWindowMessages) XSetErrorHandler(current);
  previousHandler = nullptr;
}
#else
GoneWindowErrors::GoneWindowErrors() = default;
GoneWindowErrors::~GoneWindowErrors() = default;
#endif

}  // namespace platform
