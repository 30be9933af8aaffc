// Owning handles for the SDL objects the display creates (its surfaces
// are SdlSurfacePtr, as everywhere).
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <memory>

#include "platform/video/sdl_surface_ptr.h"

namespace platform {

struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace platform
