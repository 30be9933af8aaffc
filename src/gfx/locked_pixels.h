// Software drawing on the memory of a locked surface: the record that
// describes it, lock and unlock, and the line routine.
#pragma once

#include <cstdint>

#include "base/hresult.h"
#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"

// Describes a locked surface's memory; does not own the surface. Valid
// between LockSurface and the matching UnlockSurface.
struct LockedPixels {
  std::uint8_t* bits = nullptr;  // null when the lock failed
  std::int32_t pitch = -1;
  std::uint32_t bitsPerPixel = 0;
  std::int32_t originX = 0;  // screen position of the window's client area
  std::int32_t originY = 0;
  std::int32_t penX = 0;  // DrawLineTo's pen, relative to the origin
  std::int32_t penY = 0;
  std::uint32_t colour = 255;  // raw pixel value DrawLineTo writes
};

// bits null, pitch -1, origin and pen 0, colour 255; the depth is left.
void InitLockedPixels(LockedPixels& pixels);

// Locks the whole surface and fills bits, pitch, depth and origin; pen and
// colour are kept. False (bits null) when the lock fails or there is no
// surface; nothing may be drawn through the record then. `writes`, when
// given, is all the caller will draw on (the surface's change tracking
// records just that).
bool LockSurface(DDSurface* surface, LockedPixels& pixels, const Rect* writes = nullptr);

// Clears the description's memory pointer and unlocks; the store's result
// (DDERR_NOTLOCKED when not locked, E_POINTER without surface).
HRESULT UnlockSurface(DDSurface* surface);

// Draws from the pen to (x, y), both ends included, in `colour` (2, 3 or 4
// bytes a pixel; other sizes write nothing) and moves the pen there. Equal
// spans are stepped along y. No clipping: both ends must lie inside the
// surface. False, drawing nothing, when the record holds no memory.
bool DrawLineTo(LockedPixels& pixels, std::int32_t x, std::int32_t y);
