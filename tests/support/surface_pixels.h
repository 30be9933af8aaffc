// The pixel reader on the game's own surfaces and on what the display
// showed last.
#pragma once

#include <cstdint>

#include "gfx/dd_surface.h"
#include "platform/display/display_seam.h"
#include "platform/video/surface.h"
#include "support/pixel_reader.h"

namespace test_support {

inline std::uint32_t PixelAt(const platform::Surface& surface, int x, int y) {
  return PixelAt(surface.Raw(), x, y);
}

inline std::uint32_t PixelAt(const DDSurface& surface, int x, int y) {
  return PixelAt(*surface.Interface(), x, y);
}

// 0xFFFFFFFF for none.
inline std::uint32_t PixelAt(const DDSurface* surface, int x, int y) {
  return surface ? PixelAt(*surface, x, y) : 0xFFFFFFFF;
}

// Of the last frame the display showed (XRGB8888, bars included).
inline std::uint32_t ShownAt(const platform::DisplaySeam& seam, int x, int y) {
  return PixelAt(seam.LastFrame(), x, y);
}

}  // namespace test_support
