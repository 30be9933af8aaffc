// A completed plain row breaking into its ten cells, which fly apart
// sideways and fall off the bottom of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"
#include "view/animation.h"

// Horizontal speed of each column's cell, pixels per second.
inline constexpr std::array<std::int32_t, 10> ExplosionSpeeds = {-200, -160, -120, -80, -40,
                                                                 40,   80,   120,  160, 200};

class LineExplosionAnimation : public Animation {
 public:
  // Takes the row's picture (200 x 20). E_INVALIDARG for a null band;
  // E_FAIL when a band is already set (the new one is dropped); else 0.
  HRESULT SetUp(std::shared_ptr<DDOffScreenSurface> band, const Rect& rect);

  // Before the start time the row is drawn whole where it lies and 1 is
  // returned; afterwards its cells fly, and the animation finishes once
  // their top has passed the target's bottom. A row wholly above the
  // target falls from just above it.
  HRESULT Update(DDSurface* target, double now) override;

  Rect rect{};  // the row's strip on the screen
  std::shared_ptr<DDOffScreenSurface> band;
};
