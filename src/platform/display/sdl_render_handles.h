// Owning handles for the SDL objects the display creates.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <memory>

namespace platform {

struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct FrameSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using FrameSurfacePtr = std::unique_ptr<SDL_Surface, FrameSurfaceDeleter>;

}  // namespace platform
