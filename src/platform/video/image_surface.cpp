/*
 * Allocates an image through SDL; the returned pointer frees it when dropped.
 */
#include "platform/video/image_surface.h"

namespace platform {

SdlSurfacePtr MakeImageSurface(int width, int height) {
  return SdlSurfacePtr(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
}

}  // namespace platform
