// The strip of a completed row holding square cells: it fades to white in
// half a second and comes back during the next half.
#pragma once

#include <memory>

#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"
#include "platform/video/video_device.h"
#include "view/animation.h"

class LineFadeAnimation : public Animation {
 public:
  // Takes the band and makes a white scratch surface of its size on
  // `device`. E_INVALIDARG for a null band or device, E_FAIL when a band is
  // already set (the new one is dropped) or the scratch cannot be made (the
  // band is kept then); else 0.
  HRESULT SetUp(const Rect& rect, std::shared_ptr<DDOffScreenSurface> band,
                platform::VideoDevice* device);
  // The same with the scratch handed in (made before, of the band's size),
  // which is filled white here. E_INVALIDARG for a null band or scratch or
  // one of another size; E_FAIL when a band is already set.
  HRESULT SetUp(const Rect& rect, std::shared_ptr<DDOffScreenSurface> band,
                std::shared_ptr<DDOffScreenSurface> scratch);

  bool IsFade() const override { return true; }

  // 1 before the start time (nothing drawn); E_POINTER when a surface to
  // blend onto cannot be locked; finishes after one second. A strip that
  // does not lie wholly inside the target is not blended.
  HRESULT Update(DDSurface* target, double now) override;

  Rect rect{};      // the row's strip on the screen
  Rect bandRect{};  // 0, 0, scratch width, scratch height
  std::shared_ptr<DDOffScreenSurface> band;
  std::shared_ptr<DDOffScreenSurface> scratch;  // white between updates
};
