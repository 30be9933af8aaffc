// The still screens shown while no game runs, by the number the view keeps
// in its menuScreen and the frame hands to the keyboard and the gamepad.
#pragma once

#include <cstdint>

enum StillScreen : std::int32_t {
  kOptionsScreen = 0,
  kTitleScreen = 1,
  kTitleScreenInactive = 2,  // the title, shown when the window lost activation
  kGameOverScreen = 3,
  kBestScoresScreen = 4,
};
