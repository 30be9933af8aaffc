// A plain 32-bit image in memory, for decoders that fill it themselves.
#pragma once

#include "platform/video/sdl_surface_ptr.h"

namespace platform {

// XRGB8888, width x height; null when SDL cannot make it (a size it
// refuses, no memory).
SdlSurfacePtr MakeImageSurface(int width, int height);

}  // namespace platform
