// Private to the window layer: SDL keys to virtual-key codes.
#pragma once

#include <SDL2/SDL.h>

#include "platform/window/window_types.h"

namespace platform {

// 0 for keys the game has no code for.
WPARAM VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
