/*
 * Samples one pixel at the centre of a box under a surface lock and returns its raw bytes,
 * unconverted, in the surface's own pixel format.
 */
#include "view/score_box_colour.h"

#include <cstring>

#include "gfx/locked_pixels.h"

std::optional<std::uint32_t> ScoreBoxColour(DDSurface* background, const Rect& box) {
  LockedPixels pixels;
  InitLockedPixels(pixels);
  if (background == nullptr || !LockSurface(background, pixels)) return std::nullopt;
  const platform::SurfaceDesc& size = background->Desc();
  const std::int32_t x = (box.left + box.right) / 2;
  const std::int32_t y = (box.top + box.bottom) / 2;
  const std::uint32_t bytes = pixels.bitsPerPixel / 8;
  std::optional<std::uint32_t> colour;
  // Up to 4 bytes fit in raw, and shorter pixels leave its remainder zero.
  if (x >= 0 && y >= 0 && static_cast<std::uint32_t>(x) < size.width &&
      static_cast<std::uint32_t>(y) < size.height && bytes >= 2 && bytes <= 4) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, pixels.bits + y * pixels.pitch + x * static_cast<std::int32_t>(bytes), bytes);
    colour = raw;
  }
  UnlockSurface(background);
  return colour;
}
