// Where a picture lands on a larger or smaller output when its aspect is
// kept: the largest centred rectangle, the rest left for black bars.
#pragma once

#include <SDL_rect.h>

namespace platform {

// Empty rectangle when either size is not positive.
SDL_Rect FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

}  // namespace platform
