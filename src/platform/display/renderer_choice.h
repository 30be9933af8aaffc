// How the display tells a renderer that draws on a graphics processor from
// one that only looks like it: Mesa's software rasterisers answer to GL
// like a driver, and only the renderer's name gives them away.
#pragma once

#include <SDL2/SDL_video.h>

#include <string_view>

namespace platform {

// False when the window's display server cannot give GL on a graphics
// processor at all: an X server without direct rendering (DRI2, DRI3) and
// without NVIDIA's GLX, such as Xvfb. Asking is one round trip; making a
// GL context to read its name costs a tenth of a second. True where it
// cannot be told (other video drivers).
bool MayHaveHardwareGl(SDL_Window* window);

// llvmpipe, softpipe and swrast (any case): GL drawn on the processor.
bool IsSoftwareGl(std::string_view glRenderer);

}  // namespace platform
