// The name the desktop knows the program's windows by: WM_CLASS on X11,
// the app id on Wayland. A desktop entry's StartupWMClass names it, which
// is how the running game is matched to its entry and icon.
#pragma once

#include <string>

namespace platform {

// Takes effect for the window system started after the call; SDL reads it
// when its video starts. A class the user set in SDL_VIDEO_X11_WMCLASS or
// SDL_VIDEO_WAYLAND_WMCLASS is left as it is.
void SetWindowClass(const std::string& name);

}  // namespace platform
