// Copying a frame's pixels into memory of another format, and the lock a
// surface may need for it.
#pragma once

#include <SDL2/SDL_surface.h>

namespace platform {

// Locks a surface that needs it for the life of the object.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface);
  ~SurfaceLock();
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;
  // False when the surface needed a lock and could not have it.
  bool Ok() const { return ok_; }

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
  bool ok_ = false;
};

// Copies (and converts) the `area` of `frame` to `x`, `y` of the memory at
// `pixels` in `format`; false when SDL cannot convert. The caller keeps
// both inside their pictures.
bool CopyArea(SDL_Surface* frame, const SDL_Rect& area, void* pixels, int pitch, Uint32 format,
              int x, int y);

}  // namespace platform
