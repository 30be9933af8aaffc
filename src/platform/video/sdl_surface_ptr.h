// Owning pointer to an SDL surface.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace platform {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace platform
