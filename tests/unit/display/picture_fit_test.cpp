/*
 * Checks that FitPicture scales a picture to the largest size that fits the output with its
 * proportions kept, centres it, and gives an all-zero rectangle for sizes it cannot use.
 */
#include "platform/display/picture_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
  const char* name;
  int pictureW, pictureH, outputW, outputH;
  SDL_Rect expected;
};

class PictureFit : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, KeepsAspectAndCentres) {
  const FitCase& c = GetParam();
  const SDL_Rect r = platform::FitPicture(c.pictureW, c.pictureH, c.outputW, c.outputH);
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.w, c.expected.w);
  EXPECT_EQ(r.h, c.expected.h);
}

// For 1920x1080 the height is the limit: 1080 * 800 / 600 = 1440 wide, leaving (1920 - 1440) / 2 =
// 240 on each side. Fractions are dropped: 640x400 gives 533 wide and a left bar of 53.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PictureFit,
    testing::Values(FitCase{"same_size", 800, 600, 800, 600, {0, 0, 800, 600}},
                    FitCase{"same_aspect", 800, 600, 1024, 768, {0, 0, 1024, 768}},
                    FitCase{"wide_side_bars", 800, 600, 1920, 1080, {240, 0, 1440, 1080}},
                    FitCase{"tall_top_bars", 800, 600, 1280, 1024, {0, 32, 1280, 960}},
                    FitCase{"odd_bar_width", 800, 600, 1366, 768, {171, 0, 1024, 768}},
                    FitCase{"smaller_output", 800, 600, 640, 400, {53, 0, 533, 400}},
                    FitCase{"no_overflow", 800, 600, 46000, 30000, {3000, 0, 40000, 30000}},
                    FitCase{"empty_picture", 0, 600, 800, 600, {0, 0, 0, 0}},
                    FitCase{"no_output", 800, 600, 800, -1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
