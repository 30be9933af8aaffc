// The scaling the settings ask for, as the display takes it.
#pragma once

#include "platform/display/picture_scaling.h"
#include "settings/settings.h"

inline platform::PictureScaling PictureScalingOf(const Settings& settings) {
  switch (settings.scaling) {
    case Settings::kScalingSharp:
      return platform::PictureScaling::Sharp;
    case Settings::kScalingSmooth:
      return platform::PictureScaling::Smooth;
    default:
      return platform::PictureScaling::Auto;
  }
}
