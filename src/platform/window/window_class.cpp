#include "platform/window/window_class.h"

#include <stdlib.h>

namespace platform {

// SDL 2.26 has no hint for these: its X11 and Wayland video read the
// environment, and nothing else, when they start.
void SetWindowClass(const std::string& name) {
  ::setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

}  // namespace platform
