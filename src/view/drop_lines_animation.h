// A band of the rows that stay after a line clear, sliding down with
// growing speed by the rows cleared beneath it.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"
#include "view/animation.h"

class DropLinesAnimation : public Animation {
 public:
  // Takes the band (its source colour key keeps empty cells transparent).
  // E_INVALIDARG for a null band; E_FAIL when a band is already set (the
  // new one is dropped); else 0. The band's picture is its top `height`
  // rows of pixels (0, or more than it has: all of them).
  HRESULT SetUp(std::shared_ptr<DDOffScreenSurface> band, const Rect& rect, std::uint32_t distance,
                std::uint32_t height = 0);

  // Draws the band where it lies until the start time, then 1200 t^2 pixels
  // lower, capped at `distance`; finishes (and plays endSound) on arrival.
  // Always 0 for a target.
  HRESULT Update(DDSurface* target, double now) override;

  Rect rect{};      // where the band lies; only left and top are used
  Rect bandRect{};  // 0, 0, band width, height of its picture
  std::shared_ptr<DDOffScreenSurface> band;
  std::uint32_t distance = 0;  // pixels
};
