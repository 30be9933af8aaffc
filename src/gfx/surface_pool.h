// Off-screen surfaces made once and handed out again. The pictures that
// the line-clear animations and the tumble work on come in a few sizes,
// and making them while the game runs costs more than the frame itself.
// Window thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "gfx/dd_surface.h"
#include "platform/video/video_device.h"

class SurfacePool {
 public:
  SurfacePool();
  ~SurfacePool();  // surfaces still out are freed when let go
  SurfacePool(const SurfacePool&) = delete;
  SurfacePool& operator=(const SurfacePool&) = delete;

  // A width x height surface in `device`'s format, without colour key,
  // its pixels left as they were: one given back before, else a new one.
  // Null for a null device or when none can be made. It comes back to the
  // pool when its last holder lets it go.
  std::shared_ptr<DDOffScreenSurface> Take(platform::VideoDevice* device, int width, int height);
  // The same, but any idle surface of `width` whose height lies between
  // `height` and `tallest` will do (the lowest such); a new one is exactly
  // `height` high. For pictures that use only their top rows.
  std::shared_ptr<DDOffScreenSurface> TakeFitting(platform::VideoDevice* device, int width,
                                                  int height, int tallest);
  // Makes `count` more of that size now, so that later takes find them.
  void Reserve(platform::VideoDevice* device, int width, int height, int count);
  // Frees every surface in the pool; those still out are freed on return.
  void Clear();
  // Surfaces waiting in the pool.
  std::size_t Idle() const;

 private:
  struct Shelf;
  std::shared_ptr<Shelf> shelf_;
};
