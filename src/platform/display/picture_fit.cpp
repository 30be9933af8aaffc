#include "platform/display/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// A whole multiple of the picture counts when it fills this share of the
// output's height: sharp pixels are worth thin bars.
constexpr std::int64_t kWholeShareNumerator = 85;
constexpr std::int64_t kWholeShareDenominator = 100;

}  // namespace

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

PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight,
                          PictureScaling scaling) {
  const SDL_Rect fit = FitPicture(pictureWidth, pictureHeight, outputWidth, outputHeight);
  if (fit.w <= 0 || fit.h <= 0) return PicturePlace{fit, false};
  if (scaling == PictureScaling::Smooth) return PicturePlace{fit, true};
  const int factor = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
  if (scaling == PictureScaling::Sharp && factor < 1) return PicturePlace{fit, false};
  if (factor >= 1) {
    const std::int64_t w = std::int64_t{pictureWidth} * factor;
    const std::int64_t h = std::int64_t{pictureHeight} * factor;
    // The fit itself may be the whole multiple (an output as narrow as it):
    // then it is the same picture, drawn sharp.
    const bool fitIsWhole = w == fit.w && h == fit.h;
    if (fitIsWhole || scaling == PictureScaling::Sharp ||
        h * kWholeShareDenominator >= outputHeight * kWholeShareNumerator) {
      return PicturePlace{SDL_Rect{static_cast<int>((outputWidth - w) / 2),
                                   static_cast<int>((outputHeight - h) / 2), static_cast<int>(w),
                                   static_cast<int>(h)},
                          false};
    }
  }
  return PicturePlace{fit, true};
}

}  // namespace platform
