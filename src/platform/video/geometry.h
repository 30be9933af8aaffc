// Our rectangles as SDL takes them.
#pragma once

#include <SDL2/SDL_rect.h>

#include "base/rect.h"

namespace platform {

// x, y, width, height.
inline SDL_Rect ToSdl(const Rect& r) {
  return SDL_Rect{r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height())};
}

// Left, top, right, bottom.
inline Rect FromSdl(const SDL_Rect& r) {
  return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

}  // namespace platform
