// Pictures the display tests present, and pixel reads on what came back.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/display/sdl_render_handles.h"
#include "support/pixel_reader.h"

namespace display_test {

// Colour of the pixel at x, y of the test picture: every pixel differs
// from its neighbours, so an off-by-one or a swapped channel shows.
inline Uint32 PatternColour(int x, int y) {
  return (static_cast<Uint32>(x * 7 + y * 3) & 0xFF) << 16 |
         (static_cast<Uint32>(y * 5) & 0xFF) << 8 | (static_cast<Uint32>(x + y * 11) & 0xFF);
}

// Colour of the 100 x 100 block holding x, y.
inline Uint32 BlockColour(int x, int y) {
  return PatternColour(x / 100 * 37, y / 100 * 53) | 0x404040;
}

using test_support::PixelAt;

// A picture in XRGB8888 filled by `colour(x, y)`.
template <typename Colour>
platform::SdlSurfacePtr MakePicture(int width, int height, Colour colour) {
  platform::SdlSurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) return surface;
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = colour(x, y);
  }
  return surface;
}

inline platform::SdlSurfacePtr Converted(const SDL_Surface* surface, Uint32 format) {
  return platform::SdlSurfacePtr(
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), format, 0));
}

// Number of pixels of `shown` that differ from `expected(x, y)`.
template <typename Colour>
int CountMismatches(const SDL_Surface* shown, Colour expected) {
  int bad = 0;
  for (int y = 0; y < shown->h; ++y) {
    for (int x = 0; x < shown->w; ++x) bad += PixelAt(shown, x, y) != expected(x, y);
  }
  return bad;
}

}  // namespace display_test
