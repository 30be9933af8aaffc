// The seam through which the device hands finished frames to whatever
// shows them in a window.
#pragma once

#include <SDL2/SDL.h>

#include "base/hresult.h"
#include "platform/video/changed_area.h"

namespace platform {

class Screen {
 public:
  virtual ~Screen() = default;
  // Shows `frame` on the window; the frame is the picture the primary
  // surface would now hold. Returns S_OK or a failure code. The frame is
  // only borrowed for the call and may be any size: the screen scales it.
  virtual HRESULT Show(SDL_Surface* frame) = 0;
  // The same, told where (frame coordinates) the frame may differ from the
  // one shown before: a screen may upload just that. Shows all by default.
  virtual HRESULT ShowChanges(SDL_Surface* frame, const ChangedArea& changed) {
    (void)changed;
    return Show(frame);
  }
};

}  // namespace platform
