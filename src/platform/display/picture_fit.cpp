#include "platform/display/picture_fit.h"

#include <cstdint>

namespace platform {

SDL_Rect FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    return SDL_Rect{0, 0, 0, 0};
  }
  // 64-bit products: a 32-bit one overflows for large sizes.
  const std::int64_t pw = pictureWidth, ph = pictureHeight;
  const std::int64_t ow = outputWidth, oh = outputHeight;
  std::int64_t w = ow, h = oh;
  if (ow * ph <= oh * pw) {
    h = ow * ph / pw;  // output narrower than the picture: bars above and below
  } else {
    w = oh * pw / ph;  // output wider: bars left and right
  }
  return SDL_Rect{static_cast<int>((ow - w) / 2), static_cast<int>((oh - h) / 2),
                  static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace platform
