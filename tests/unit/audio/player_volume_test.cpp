// The player's volume as the game's level: the ends are the game's own
// full level and silence, and between them the amplitude scales evenly.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/volume_percent.h"

namespace {

TEST(PlayerVolume, IsTheAmplitudesShare) {
  EXPECT_EQ(LevelFromPlayerVolume(100), 100.0f) << "the game's level, 0 dB";
  EXPECT_EQ(PercentToHundredthsDb(LevelFromPlayerVolume(100)), 0);
  EXPECT_EQ(LevelFromPlayerVolume(0), 0.0f);
  EXPECT_EQ(PercentToHundredthsDb(LevelFromPlayerVolume(0)), -10000);
  EXPECT_EQ(LevelFromPlayerVolume(-5), 0.0f);
  EXPECT_EQ(LevelFromPlayerVolume(150), 100.0f);
  EXPECT_NEAR(LevelFromPlayerVolume(50), 100.0f - 6.0206f, 1e-3f);
  EXPECT_NEAR(LevelFromPlayerVolume(10), 80.0f, 1e-4f);
  // The gain the mixer applies for a level is 10^(dB / 20): the volume's
  // share of the full amplitude.
  for (int volume : {1, 10, 25, 50, 90}) {
    const double decibels = PercentToHundredthsDb(LevelFromPlayerVolume(volume)) / 100.0;
    EXPECT_NEAR(std::pow(10.0, decibels / 20.0), volume / 100.0, 0.002) << volume;
  }
}

}  // namespace
