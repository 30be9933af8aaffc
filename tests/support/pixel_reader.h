// Reading single pixels of a surface in tests.
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace test_support {

// The raw value of pixel `x`, `y`: its bytes as the surface's format holds
// them (1 to 4). The caller keeps `x`, `y` inside the surface.
inline std::uint32_t RawPixelAt(const SDL_Surface& surface, int x, int y) {
  const int bytes = surface.format->BytesPerPixel;
  std::uint32_t value = 0;
  std::memcpy(&value,
              static_cast<const std::uint8_t*>(surface.pixels) +
                  static_cast<std::ptrdiff_t>(y) * surface.pitch +
                  static_cast<std::ptrdiff_t>(x) * bytes,
              static_cast<std::size_t>(bytes));
  return value;
}

// The colour bits of pixel `x`, `y` (0xRRGGBB in the 24- and 32-bit formats
// of the game): the raw value without what lies above bit 23. 0xFFFFFFFF,
// which no pixel reads as, for a null surface or a place outside it.
inline std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
    return 0xFFFFFFFF;
  }
  return RawPixelAt(*surface, x, y) & 0xFFFFFF;
}

}  // namespace test_support
