/*
 * Checks the test pattern tool in three parts: its command line, its pattern after a trip through
 * the display, and the surfaces its drawing refuses. The display part draws into a surface of each
 * tested format, shows it, and compares the frame the seam kept with PatternPixel, pixel by pixel.
 * Only that part needs the video subsystem, which its fixture starts and stops around each test.
 */
#include "tools/testpattern/test_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_pictures.h"
#include "platform/display/display.h"

namespace {

using testpattern::Options;
using testpattern::ParseOptions;
using testpattern::PatternPixel;

// Taking a vector lets the tests pass a braced list; the views point at string literals, which
// outlive the call.
std::optional<Options> Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

TEST(TestPatternOptions, ReadsEveryOption) {
  const auto none = Parse({});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->frames, 0);
  EXPECT_EQ(none->fullScreenBits, 0);
  EXPECT_EQ(none->width, 800);
  EXPECT_EQ(none->height, 600);

  const auto all = Parse({"--frames", "5", "--fullscreen", "24", "--size", "400x300"});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->frames, 5);
  EXPECT_EQ(all->fullScreenBits, 24);
  EXPECT_EQ(all->width, 400);
  EXPECT_EQ(all->height, 300);
}

TEST(TestPatternOptions, RefusesMalformedArguments) {
  // One fault a row: a missing, negative or half-numeric value, an unsupported depth, a size
  // lacking a part, zero or too large, and an unknown option.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"},           {"--frames", "-1"},    {"--frames", "3x"},
      {"--fullscreen", "16"}, {"--size", "800"},     {"--size", "0x600"},
      {"--size", "x600"},     {"--size", "99999x2"}, {"--colour", "red"}};
  for (const auto& args : bad) {
    EXPECT_FALSE(ParseOptions(args)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

// What an end-to-end check relies on: the pattern reaches the screen as
// drawn, at both full-screen depths' surface formats.
class TestPatternShown : public testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_P(TestPatternShown, ReadsBackAsDrawn) {
  SDL_Window* window = SDL_CreateWindow("pattern", 0, 0, 800, 600, 0);
  ASSERT_NE(window, nullptr);
  {
    // The inner scope ends the display before the window it was created on is destroyed.
    auto seam = std::make_shared<platform::DisplaySeam>();
    auto display = platform::Display::Create(window, seam);
    ASSERT_NE(display, nullptr);
    platform::SdlSurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, 800, 600, SDL_BITSPERPIXEL(GetParam()), GetParam()));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(testpattern::DrawPattern(picture.get()));
    ASSERT_EQ(display->Show(picture.get()), S_OK);
    // The expected colours come from PatternPixel too, so a changed pattern could still match
    // here; the fixed colours below catch that.
    EXPECT_EQ(display_test::CountMismatches(
                  seam->LastFrame(), [](int x, int y) { return PatternPixel(x, y, 800, 600); }),
              0);
    // Spot checks that pin the pattern itself.
    EXPECT_EQ(PatternPixel(0, 300, 800, 600), 0xFFFFFFu);
    EXPECT_EQ(PatternPixel(150, 100, 800, 600), 0xFFFF00u);
    EXPECT_EQ(PatternPixel(750, 100, 800, 600), 0x000000u);
    EXPECT_EQ(PatternPixel(798, 400, 800, 600), 0xFEFEFEu);
  }
  SDL_DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Formats, TestPatternShown,
                         testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR24,
                                         SDL_PIXELFORMAT_RGB24),
                         [](const auto& info) {
                           // Skips the 16 characters of "SDL_PIXELFORMAT_", so that
                           // SDL_PIXELFORMAT_BGR24 becomes BGR24.
                           return std::string(SDL_GetPixelFormatName(info.param) + 16);
                         });

TEST(TestPatternDraw, RefusesSurfacesItCannotFill) {
  EXPECT_FALSE(testpattern::DrawPattern(nullptr));
  // Pixels of this format are palette indices, not colours.
  platform::SdlSurfacePtr indexed(
      SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8));
  ASSERT_NE(indexed, nullptr);
  EXPECT_FALSE(testpattern::DrawPattern(indexed.get()));
}

}  // namespace
