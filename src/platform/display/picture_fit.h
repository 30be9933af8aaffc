// Where a picture lands on a larger or smaller output when its aspect is
// kept, and how it is scaled there.
#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/display/picture_scaling.h"

namespace platform {

// The largest centred rectangle of the picture's aspect, the rest left for
// black bars. Empty rectangle when either size is not positive.
SDL_Rect FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

struct PicturePlace {
  SDL_Rect target{0, 0, 0, 0};
  bool smooth = false;  // linear filtering; else each pixel a whole block
};

// The picture on an output of that many pixels (a window's drawable size,
// a whole screen): the largest whole multiple of it that fits, centred,
// when that fills at least 85 % of the output's height; otherwise the
// largest fitting size (FitPicture), drawn smooth. An output smaller than
// the picture always gets it smooth. Empty and not smooth when either size
// is not positive. `scaling` other than Auto overrides the choice.
PicturePlace PlacePicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight,
                          PictureScaling scaling = PictureScaling::Auto);

}  // namespace platform
