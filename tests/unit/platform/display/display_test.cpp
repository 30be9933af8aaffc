/*
 * Shows frames in a real SDL window and compares what was presented with the expected picture.
 * Each test hands a surface to Display::Show, and the seam shared with the display keeps the last
 * frame for reading back and counts those shown. The seam also makes the display refuse a depth or
 * lose its surfaces, so failures can be tested on any machine. Window flags and sizes are read
 * from SDL itself to check full screen and the way back.
 */
#include "platform/display/display.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame_pictures.h"
#include "platform/display/picture_fit.h"
#include "platform/video/video_result.h"

namespace {

using display_test::BlockColour;
using display_test::Converted;
using display_test::CountMismatches;
using display_test::MakePicture;
using display_test::PatternColour;
using display_test::PixelAt;
using platform::Display;
using platform::DisplaySeam;

class DisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("display test", 0, 0, 800, 600, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    display_ = Display::Create(window_, seam_);
    ASSERT_NE(display_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The display goes first, because it still works on the window when destroyed: it takes it out
    // of full screen.
    display_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Null until a first frame has been presented; a failed Show leaves the earlier frame here.
  const SDL_Surface* Shown() const { return seam_->LastFrame(); }

  std::shared_ptr<DisplaySeam> seam_ = std::make_shared<DisplaySeam>();
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Display> display_;
};

TEST_F(DisplayTest, PresentsInAnOpaqueTextureOfTheWindowsFormat) {
  EXPECT_FALSE(display_->FullScreen());
  EXPECT_EQ(display_->TextureFormat(), SDL_GetWindowPixelFormat(window_));
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(DisplayTest, FrameOfTheClientSizeReadsBackUnchanged) {
  auto frame = MakePicture(800, 600, PatternColour);
  ASSERT_EQ(display_->Show(frame.get()), S_OK);
  ASSERT_NE(Shown(), nullptr);
  ASSERT_EQ(Shown()->w, 800);
  ASSERT_EQ(Shown()->h, 600);
  EXPECT_EQ(CountMismatches(Shown(), PatternColour), 0);
  EXPECT_EQ(seam_->FramesShown(), 1);
}

TEST_F(DisplayTest, SmallerFrameIsStretchedOverTheClientArea) {
  auto full = MakePicture(800, 600, BlockColour);
  ASSERT_EQ(display_->Show(full.get()), S_OK);
  // A new size after the first frame also rebuilds the texture.
  auto half = MakePicture(400, 300, PatternColour);
  ASSERT_EQ(display_->Show(half.get()), S_OK);
  ASSERT_EQ(Shown()->w, 800);
  // Each frame pixel covers a 2 by 2 block without blending: window pixel (5, 3) must show frame
  // pixel (2, 1).
  EXPECT_EQ(CountMismatches(Shown(), [](int x, int y) { return PatternColour(x / 2, y / 2); }), 0);
}

// Every depth the surface store makes is converted at presentation; what
// shows is the frame's own colours, whatever its byte order or alpha.
class DisplayFormatTest : public DisplayTest, public testing::WithParamInterface<Uint32> {};

TEST_P(DisplayFormatTest, FrameIsConvertedAtPresentation) {
  auto picture = MakePicture(800, 600, PatternColour);
  auto frame = Converted(picture.get(), GetParam());
  ASSERT_NE(frame, nullptr) << SDL_GetError();
  SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
  // SDL_FillRect writes the raw value 0, so colour and alpha are both zero and the expected
  // picture, made after this, is black.
  if (SDL_ISPIXELFORMAT_ALPHA(GetParam())) SDL_FillRect(frame.get(), nullptr, 0);  // alpha 0
  // The expected picture comes from the converted frame, not the original: colours already rounded
  // to 16 bpp cannot be regained by presenting them.
  auto expected = Converted(frame.get(), SDL_PIXELFORMAT_RGB888);  // 16 bpp loses low bits

  ASSERT_EQ(display_->Show(frame.get()), S_OK);
  EXPECT_EQ(CountMismatches(Shown(), [&](int x, int y) { return PixelAt(expected.get(), x, y); }),
            0);
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormatTest,
                         testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR24,
                                         SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB565,
                                         SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) {
                           // Skips the 16 characters of SDL_PIXELFORMAT_, which leaves a short
                           // test name such as RGB565.
                           return std::string(SDL_GetPixelFormatName(info.param) + 16);
                         });

TEST_F(DisplayTest, FullScreenFitsWithoutAModeChange) {
  SDL_DisplayMode before{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &before), 0);
  ASSERT_EQ(display_->SetFullScreen(800, 600, 24), S_OK);
  EXPECT_TRUE(display_->FullScreen());
  EXPECT_EQ(display_->BitsPerPixel(), 24);
  // This flag is made of more than one bit, so the masked value is compared with the whole flag; a
  // test for non-zero would also accept plain full screen.
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});

  auto picture = MakePicture(800, 600, BlockColour);
  auto frame = Converted(picture.get(), SDL_PIXELFORMAT_BGR24);
  ASSERT_EQ(display_->Show(frame.get()), S_OK);

  SDL_DisplayMode after{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &after), 0);
  EXPECT_EQ(after.w, before.w);
  EXPECT_EQ(after.h, before.h);
  EXPECT_EQ(after.format, before.format);
  // The frame read back has the desktop's size, including whatever the fitted picture leaves
  // uncovered.
  ASSERT_EQ(Shown()->w, before.w);
  ASSERT_EQ(Shown()->h, before.h);
  // The centre of every block lands where the fitted picture puts it.
  const SDL_Rect fit = platform::FitPicture(800, 600, before.w, before.h);
  for (int by = 0; by < 6; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      // Block centres stay clear of the edges, where scaling may round or blend. Block 1 has its
      // centre at 150; in a fit 1600 wide starting at x 160 it would land at 160 + 150 * 1600 /
      // 800 = 460.
      const int sx = bx * 100 + 50, sy = by * 100 + 50;
      EXPECT_EQ(PixelAt(Shown(), fit.x + sx * fit.w / 800, fit.y + sy * fit.h / 600),
                BlockColour(sx, sy))
          << "block " << bx << ", " << by;
    }
  }
}

TEST_F(DisplayTest, LeavingFullScreenGivesTheWindowItsSizeBack) {
  ASSERT_EQ(display_->SetFullScreen(800, 600, 32), S_OK);
  ASSERT_EQ(display_->SetWindowed(), S_OK);
  EXPECT_FALSE(display_->FullScreen());
  // The depth belongs to full screen only and reads 0 in a window.
  EXPECT_EQ(display_->BitsPerPixel(), 0);
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  auto frame = MakePicture(800, 600, PatternColour);
  ASSERT_EQ(display_->Show(frame.get()), S_OK);
  EXPECT_EQ(CountMismatches(Shown(), PatternColour), 0);
}

TEST_F(DisplayTest, DestroyingTheDisplayLeavesFullScreen) {
  ASSERT_EQ(display_->SetFullScreen(800, 600, 32), S_OK);
  // Only the display is destroyed; the window lives on until TearDown, where a second reset of the
  // empty pointer does nothing.
  display_.reset();
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

TEST_F(DisplayTest, RefusedOrUnknownDepthsLeaveTheWindowAlone) {
  // Depth 32 fails because the seam refuses it, the other depths in the list because the display
  // does not know them.
  seam_->RefuseDepth(32);
  for (int depth : {32, 8, 15, 0, -24}) {
    EXPECT_EQ(display_->SetFullScreen(800, 600, depth), DDERR_INVALIDMODE) << depth;
  }
  // The depth is valid here, so the error is about the size and has a code of its own.
  EXPECT_EQ(display_->SetFullScreen(0, 600, 24), E_INVALIDARG);
  EXPECT_FALSE(display_->FullScreen());
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  // The refusal is of one depth only.
  EXPECT_EQ(display_->SetFullScreen(800, 600, 24), S_OK);
}

TEST_F(DisplayTest, LostPresentationShowsNothingOnce) {
  auto first = MakePicture(800, 600, BlockColour);
  ASSERT_EQ(display_->Show(first.get()), S_OK);
  // One loss costs one Show: the second picture fails, the count and the first picture stay, and
  // the same frame succeeds when shown again.
  seam_->LoseSurfaces();
  auto second = MakePicture(800, 600, PatternColour);
  EXPECT_EQ(display_->Show(second.get()), DDERR_SURFACELOST);
  EXPECT_EQ(seam_->FramesShown(), 1);
  EXPECT_EQ(CountMismatches(Shown(), BlockColour), 0);
  EXPECT_EQ(display_->Show(second.get()), S_OK);
  EXPECT_EQ(CountMismatches(Shown(), PatternColour), 0);
}

TEST_F(DisplayTest, BadFramesFailCleanly) {
  EXPECT_EQ(display_->Show(nullptr), E_POINTER);
  platform::SdlSurfacePtr empty(
      SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGB888));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(display_->Show(empty.get()), E_INVALIDARG);
  // The size is valid, but the 8-bit palette format is not accepted, so this fails with E_FAIL and
  // not as a bad argument.
  platform::SdlSurfacePtr indexed(
      SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 8, SDL_PIXELFORMAT_INDEX8));
  ASSERT_NE(indexed, nullptr);
  EXPECT_EQ(display_->Show(indexed.get()), E_FAIL);
  EXPECT_EQ(seam_->FramesShown(), 0);
}

TEST(DisplayCreate, NeedsAWindow) {
  EXPECT_EQ(Display::Create(nullptr), nullptr);
}

}  // namespace
