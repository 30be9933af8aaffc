/*
 * Gives direct access to a surface's pixels and draws lines there with integer error stepping.
 * LockSurface copies the memory pointer, pitch, depth and window origin into a record, and
 * DrawLineTo works from that record alone, so successive calls chain into a polyline.
 * UnlockSurface does not touch the record, whose pointer stays set, so drawing must end before it
 * is called.
 */
#include "gfx/locked_pixels.h"

#include <cstdlib>
#include <cstring>

void InitLockedPixels(LockedPixels& pixels) {
  pixels.bits = nullptr;
  pixels.pitch = -1;
  pixels.originX = pixels.originY = 0;
  pixels.penX = pixels.penY = 0;
  pixels.colour = 255;
}

bool LockSurface(DDSurface* surface, LockedPixels& pixels, const Rect* writes) {
  // Cleared first, so that each failing return leaves the null pointer DrawLineTo tests for.
  pixels.bits = nullptr;
  if (!surface || !surface->surface_) return false;
  if (Failed(surface->surface_->Lock(&surface->desc_, writes))) {
    surface->desc_.bits = nullptr;
    return false;
  }
  pixels.bits = static_cast<std::uint8_t*>(surface->desc_.bits);
  pixels.pitch = surface->desc_.pitch;
  pixels.bitsPerPixel = surface->desc_.bitsPerPixel;
  const Point origin = surface->WindowOrigin();
  pixels.originX = origin.x;
  pixels.originY = origin.y;
  return pixels.bits != nullptr;
}

HRESULT UnlockSurface(DDSurface* surface) {
  if (!surface || !surface->surface_) return E_POINTER;
  surface->desc_.bits = nullptr;
  return surface->surface_->Unlock();
}

bool DrawLineTo(LockedPixels& pixels, std::int32_t x, std::int32_t y) {
  if (!pixels.bits) return false;
  const std::int32_t x0 = pixels.penX + pixels.originX;
  const std::int32_t y0 = pixels.penY + pixels.originY;
  const std::int32_t x1 = x + pixels.originX;
  const std::int32_t y1 = y + pixels.originY;
  // Rounds up to whole bytes: 15 bits take 2, 24 bits take 3.
  const std::ptrdiff_t b = (pixels.bitsPerPixel + 7) / 8;
  const std::ptrdiff_t pitch = pixels.pitch;

  const std::int32_t dx = std::abs(x1 - x0);
  const std::int32_t dy = std::abs(y1 - y0);
  // For a span of zero the sign chosen does not matter: e then stays negative and the diagonal
  // step is not taken.
  const std::ptrdiff_t sx = x1 > x0 ? b : -b;
  const std::ptrdiff_t sy = y1 > y0 ? pitch : -pitch;
  const std::ptrdiff_t diagonal = sx + sy;
  std::int32_t count, e, straightInc, diagonalInc;
  std::ptrdiff_t straight;
  // The longer span sets the number of steps, and e tells when to move along the shorter one too.
  // From 0, 0 to 5, 2, e starts at -1 and changes by 4 or -6, so steps 2 and 4 are diagonal and
  // the line ends on 5, 2.
  if (dy >= dx) {
    count = dy;
    e = 2 * dx - dy;
    straight = sy;
    straightInc = 2 * dx;
    diagonalInc = 2 * dx - 2 * dy;
  } else {
    count = dx;
    e = 2 * dy - dx;
    straight = sx;
    straightInc = 2 * dy;
    diagonalInc = 2 * dy - 2 * dx;
  }

  std::uint8_t* at = pixels.bits + static_cast<std::ptrdiff_t>(y0) * pitch + x0 * b;
  const std::uint32_t colour = pixels.colour;
  for (std::int32_t i = 0; i <= count; ++i) {
    if (b >= 2 && b <= 4) std::memcpy(at, &colour, static_cast<std::size_t>(b));  // little-endian
    // The last step lands one pixel past the end; it is never written.
    if (i == count) break;
    if (e >= 0) {
      at += diagonal;
      e += diagonalInc;
    } else {
      at += straight;
      e += straightInc;
    }
  }
  // Stored without the origin, which the next call adds again.
  pixels.penX = x;
  pixels.penY = y;
  return true;
}
