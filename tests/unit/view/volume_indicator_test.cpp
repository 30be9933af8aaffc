// When the volume indicator shows and when a frame must say that it came,
// changed or went, across the wrap of the tick count.
#include "view/volume_indicator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(VolumeIndicator, ShowsForItsTimeAndAsksForTheFramesOfItsComingAndGoing) {
  for (const std::uint32_t start : {1000u, 0xFFFFFF00u}) {  // the second wraps while shown
    SCOPED_TRACE(start);
    VolumeIndicator indicator;
    EXPECT_FALSE(indicator.WantsFrame(start)) << "nothing to show yet";
    indicator.Show({70, false, 40, true}, VolumeShown::Both, start);
    EXPECT_TRUE(indicator.WantsFrame(start)) << "it came";
    EXPECT_EQ(indicator.MsLeft(start), VolumeIndicator::kShownMs);
    indicator.DrawOver(nullptr, nullptr, 0, start);
    EXPECT_FALSE(indicator.WantsFrame(start + 500)) << "shown and on the screen";
    EXPECT_EQ(indicator.MsLeft(start + 500), VolumeIndicator::kShownMs - 500);

    indicator.Show({60, false, 40, true}, VolumeShown::Both, start + 600);
    EXPECT_TRUE(indicator.WantsFrame(start + 600)) << "it changed";
    indicator.DrawOver(nullptr, nullptr, 0, start + 600);
    EXPECT_TRUE(indicator.ShownAt(start + 1500)) << "the second counts from the last key";
    EXPECT_FALSE(indicator.ShownAt(start + 1600));
    EXPECT_TRUE(indicator.WantsFrame(start + 1600)) << "it went";
    EXPECT_EQ(indicator.MsLeft(start + 1600), 0u);
    indicator.DrawOver(nullptr, nullptr, 0, start + 1600);
    EXPECT_FALSE(indicator.WantsFrame(start + 1600));
    EXPECT_FALSE(indicator.WantsFrame(start + 0x80000000u)) << "and stays gone";
  }
}

}  // namespace
