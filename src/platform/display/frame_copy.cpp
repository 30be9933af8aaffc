/*
 * Reduces a copy between two pixel memories to a pair of byte addresses and lets SDL convert the
 * rows between them. CopyArea takes no lock, so a surface that needs one must already be held by a
 * SurfaceLock.
 */
#include "platform/display/frame_copy.h"

#include <cstddef>
#include <cstdint>

namespace platform {

SurfaceLock::SurfaceLock(SDL_Surface* surface) : surface_(surface) {
  locked_ = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  // A surface that needs no lock is ok with locked_ false, so the destructor leaves it alone.
  ok_ = !SDL_MUSTLOCK(surface) || locked_;
}

SurfaceLock::~SurfaceLock() {
  if (locked_) SDL_UnlockSurface(surface_);
}

bool CopyArea(SDL_Surface* frame, const SDL_Rect& area, void* pixels, int pitch, Uint32 format,
              int x, int y) {
  const int fromBytes = frame->format->BytesPerPixel;
  const int toBytes = SDL_BYTESPERPIXEL(format);
  // With 4-byte pixels and a pitch of 2560, an area at x 10, y 2 starts 2 * 2560 + 10 * 4 = 5160
  // bytes in.
  const auto* from = static_cast<const std::uint8_t*>(frame->pixels) +
                     static_cast<std::ptrdiff_t>(area.y) * frame->pitch +
                     static_cast<std::ptrdiff_t>(area.x) * fromBytes;
  auto* to = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch +
             static_cast<std::ptrdiff_t>(x) * toBytes;
  return SDL_ConvertPixels(area.w, area.h, frame->format->format, from, frame->pitch, format, to,
                           pitch) == 0;
}

}  // namespace platform
