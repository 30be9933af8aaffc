// One way of putting frames on the window: the display chooses one when it
// is made and keeps it. A show is Draw, then (for the seam) ReadOutput,
// then the display's wait, then Reveal.
#pragma once

#include <SDL2/SDL_surface.h>

#include "base/hresult.h"
#include "platform/display/sdl_render_handles.h"
#include "platform/video/changed_area.h"

namespace platform {

class Presenter {
 public:
  enum class Path { Texture, WindowSurface };

  virtual ~Presenter() = default;

  // Brings what the screen is to show up to date with `frame` (a 16, 24 or
  // 32 bpp picture with pixels), within `changed` where the way allows.
  // E_FAIL when SDL fails; the screen is then not known to hold anything.
  virtual HRESULT Draw(SDL_Surface* frame, const ChangedArea& changed) = 0;
  // What Draw left to show, bars included, as XRGB8888.
  virtual HRESULT ReadOutput(SdlSurfacePtr* copy) = 0;
  // Shows what Draw left; E_FAIL when SDL fails.
  virtual HRESULT Reveal() = 0;
  // The screen no longer holds the last frame drawn: the next is drawn whole.
  virtual void Forget() = 0;

  virtual Path Way() const = 0;
  // Showing waits for the display's refresh.
  virtual bool VSync() const = 0;
  // The format frames are converted to.
  virtual Uint32 Format() const = 0;
};

}  // namespace platform
