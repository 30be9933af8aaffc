// Shared by the animation tests: images filled with one colour.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/surface.h"

namespace anim_test {

inline std::unique_ptr<DDOffScreenSurface> Filled(platform::VideoDevice* device, int w, int h,
                                                  std::uint32_t colour) {
  auto s = NewOffScreenSurface(device, w, h);
  if (s) FillSurface(s.get(), nullptr, colour);
  return s;
}

}  // namespace anim_test
