/*
 * Checks the arithmetic that places a picture on an output: FitPicture for the largest centred
 * fit, PlacePicture for the choice between a whole multiple and a smooth fit, first by size alone
 * and then with the scaling given. Three tables of cases feed three parameterised tests, which
 * compare the returned rectangle field by field. Only numbers go in and out, so no window or video
 * subsystem is set up. Sizes and offsets round down, so an odd leftover pixel goes to the right or
 * bottom bar.
 */
#include "platform/display/picture_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
  // Ends the test's name, so it must be unique in its table and hold only letters, digits and
  // underscores.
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

// The tighter side sets the scale. For smaller_output, 400 rows allow 400 * 800 / 600 = 533
// columns, fewer than the 640 there are, and the left bar is (640 - 533) / 2 = 53. An empty
// picture or a negative output must give an all-zero rectangle.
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

// The picture's scale on a window's drawable (or a screen): a whole
// multiple while it fills at least 85 % of the height, else smooth.
struct PlaceCase {
  const char* name;
  int outputW, outputH;
  SDL_Rect expected;
  // True for linear filtering, false for nearest pixels; an empty target expects false.
  bool smooth;
};

class PicturePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(PicturePlace, WholeMultipleOrSmoothFit) {
  const PlaceCase& c = GetParam();
  // With the scaling left out, the output's size alone decides.
  const platform::PicturePlace place = platform::PlacePicture(800, 600, c.outputW, c.outputH);
  EXPECT_EQ(place.target.x, c.expected.x);
  EXPECT_EQ(place.target.y, c.expected.y);
  EXPECT_EQ(place.target.w, c.expected.w);
  EXPECT_EQ(place.target.h, c.expected.h);
  EXPECT_EQ(place.smooth, c.smooth);
}

// At 1000 x 706 one copy falls just short of 85 % of the height, so the largest fit is taken: 706
// * 800 / 600 = 941 columns, with a left bar of (1000 - 941) / 2 = 29. The same limit holds at two
// copies, between 1411 and 1412 rows. In tiny_window the height of 600 / 800 rounds down to 0,
// which leaves nothing to filter.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PicturePlace,
    testing::Values(PlaceCase{"original_window", 800, 600, {0, 0, 800, 600}, false},
                    PlaceCase{"doubled", 1600, 1200, {0, 0, 1600, 1200}, false},
                    PlaceCase{"tripled_with_bars", 2560, 1900, {80, 50, 2400, 1800}, false},
                    // 600 of 705 rows is 85.1 %, of 706 rows 84.98 %.
                    PlaceCase{"at_the_threshold", 1000, 705, {100, 52, 800, 600}, false},
                    PlaceCase{"past_the_threshold", 1000, 706, {29, 0, 941, 706}, true},
                    PlaceCase{"doubled_threshold", 1700, 1411, {50, 105, 1600, 1200}, false},
                    PlaceCase{"doubled_past_it", 1700, 1412, {0, 68, 1700, 1275}, true},
                    PlaceCase{"full_hd", 1920, 1080, {240, 0, 1440, 1080}, true},
                    PlaceCase{"wuxga_doubled", 1920, 1200, {160, 0, 1600, 1200}, false},
                    PlaceCase{"qhd_smooth", 2560, 1440, {320, 0, 1920, 1440}, true},
                    PlaceCase{"odd_size", 1283, 961, {1, 0, 1281, 961}, true},
                    PlaceCase{"odd_size_doubled", 1601, 1201, {0, 0, 1600, 1200}, false},
                    // A window taller than wide: the largest fit is the whole multiple.
                    PlaceCase{"portrait", 800, 1200, {0, 300, 800, 600}, false},
                    PlaceCase{"portrait_doubled", 1600, 2500, {0, 650, 1600, 1200}, false},
                    PlaceCase{"smaller_window", 640, 480, {0, 0, 640, 480}, true},
                    PlaceCase{"tiny_window", 1, 1, {0, 0, 1, 0}, false},
                    // HiDPI: a window of 800 x 600 units at 2x and 1.5x, 1280 x 800 at 2x.
                    PlaceCase{"hidpi_2x", 1600, 1200, {0, 0, 1600, 1200}, false},
                    PlaceCase{"hidpi_1_5x", 1200, 900, {0, 0, 1200, 900}, true},
                    PlaceCase{"hidpi_2x_laptop", 2560, 1600, {213, 0, 2133, 1600}, true},
                    PlaceCase{"no_output", 0, 600, {0, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's choice over the size's: sharp keeps whole pixels (a whole
// multiple, nearest pixels below the picture's size), smooth always the
// largest fit.
struct ChosenCase {
  const char* name;
  platform::PictureScaling scaling;
  int outputW, outputH;
  SDL_Rect expected;
  bool smooth;
};

class ChosenScaling : public testing::TestWithParam<ChosenCase> {};

TEST_P(ChosenScaling, OverridesTheSize) {
  const ChosenCase& c = GetParam();
  const platform::PicturePlace place =
      platform::PlacePicture(800, 600, c.outputW, c.outputH, c.scaling);
  EXPECT_EQ(place.target.x, c.expected.x);
  EXPECT_EQ(place.target.y, c.expected.y);
  EXPECT_EQ(place.target.w, c.expected.w);
  EXPECT_EQ(place.target.h, c.expected.h);
  EXPECT_EQ(place.smooth, c.smooth);
}

using platform::PictureScaling;
// Sharp ignores the 85 % limit: on 1920 x 1080 the picture stays at one copy, at (1920 - 800) / 2
// = 560 and (1080 - 600) / 2 = 240, where the size alone gives a smooth 1440 x 1080. Smooth
// reports filtering even at 1600 x 1200, an exact double.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChosenScaling,
    testing::Values(
        ChosenCase{"sharp_full_hd", PictureScaling::Sharp, 1920, 1080, {560, 240, 800, 600}, false},
        ChosenCase{"sharp_past_the_threshold",
                   PictureScaling::Sharp,
                   1700,
                   1412,
                   {50, 106, 1600, 1200},
                   false},
        ChosenCase{
            "sharp_smaller_window", PictureScaling::Sharp, 640, 480, {0, 0, 640, 480}, false},
        ChosenCase{"smooth_doubled", PictureScaling::Smooth, 1600, 1200, {0, 0, 1600, 1200}, true},
        ChosenCase{
            "smooth_at_the_threshold", PictureScaling::Smooth, 1000, 705, {30, 0, 940, 705}, true},
        ChosenCase{"smooth_no_output", PictureScaling::Smooth, 0, 600, {0, 0, 0, 0}, false},
        ChosenCase{"sharp_no_output", PictureScaling::Sharp, 800, 0, {0, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });
