// The two ways the display presents (a renderer's texture, the window
// surface), which one it takes, the upload of changed parts only, and the
// pacer that keeps presentation at the display's rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frame_pictures.h"
#include "platform/display/display.h"
#include "platform/display/frame_pacer.h"
#include "platform/display/picture_fit.h"
#include "platform/display/renderer_choice.h"
#include "platform/display/vblank_wait.h"
#include "platform/video/video_result.h"

namespace {

using display_test::BlockColour;
using display_test::CountMismatches;
using display_test::MakePicture;
using display_test::PatternColour;
using display_test::PixelAt;
using platform::ChangedArea;
using platform::Display;
using platform::DisplaySeam;

TEST(RendererChoiceTest, SoftwareGlIsToldByItsName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "Mesa X11 swrast", "LLVMPIPE"}) {
    EXPECT_EQ(platform::IsSoftwareGl(name), std::string(name) != "Software Rasterizer") << name;
  }
  for (const char* name : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
                           "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060"}) {
    EXPECT_FALSE(platform::IsSoftwareGl(name)) << name;
  }
}

// A fake clock that the sleeper moves on, and a frame's work that takes
// the time given.
struct PacerClock {
  std::int64_t now = 1'000'000;
  std::vector<std::int64_t> presents;
  platform::FramePacer pacer{50, [this] { return now; },
                             [this](std::int64_t until) { now = until > now ? until : now; }};
  void Frame(std::int64_t workNs) {
    now += workNs;
    pacer.Wait();
    presents.push_back(now);
  }
};

TEST(FramePacerTest, KeepsTheBeatAndNeverHoldsBackALateFrame) {
  PacerClock c;
  ASSERT_EQ(c.pacer.PeriodNs(), 20'000'000);
  c.Frame(0);                                      // the first at once
  for (int i = 0; i < 3; ++i) c.Frame(2'000'000);  // quick frames wait for the beat
  ASSERT_EQ(c.presents.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(c.presents[i] - c.presents[i - 1], 20'000'000);

  c.Frame(35'000'000);  // late: shown at once, and the beat starts again there
  EXPECT_EQ(c.presents[4] - c.presents[3], 35'000'000);
  c.Frame(1'000'000);
  EXPECT_EQ(c.presents[5] - c.presents[4], 20'000'000) << "no burst to catch up";
  EXPECT_EQ(platform::FramePacer(0).PeriodNs(), 1'000'000'000 / 60) << "60 Hz when unknown";
}

TEST(FramePacerTest, ARestartStartsTheBeatWithoutWaiting) {
  PacerClock c;
  c.Frame(0);
  c.now += 1'000'000;  // another show soon after (the paint of a new window)
  c.pacer.Restart();
  EXPECT_EQ(c.now, 2'000'000) << "not held back";
  c.Frame(0);
  EXPECT_EQ(c.presents.back(), 22'000'000) << "the beat counts from the restart";
}

// A vsync present that blocks until the blank; the frames' work before it.
struct BlankClock {
  static constexpr std::int64_t kMs = 1'000'000;
  std::int64_t now = 0;
  std::vector<std::int64_t> sleptUntil;
  platform::VBlankWait wait{50, [this] { return now; },
                            [this](std::int64_t until) {
                              sleptUntil.push_back(until);
                              now = until > now ? until : now;
                            }};
  // One frame: its wait, `work` ns of reading and composing, then a
  // present that returns at `presentEnd`.
  void Frame(std::int64_t work, std::int64_t presentEnd) {
    wait.BeforeFrame();
    now += work;
    wait.BeforePresent();
    now = presentEnd > now ? presentEnd : now;
    wait.AfterPresent();
  }
};

TEST(VBlankWaitTest, AFrameStartsJustBeforeTheNextBlankOnceAPresentWaitedForOne) {
  BlankClock c;
  constexpr std::int64_t ms = BlankClock::kMs;
  c.Frame(1 * ms, 16 * ms);  // nothing known yet: no sleep; the present waits for the blank at 16
  EXPECT_TRUE(c.sleptUntil.empty());
  c.Frame(1 * ms, 36 * ms);
  ASSERT_EQ(c.sleptUntil.size(), 1u);
  EXPECT_EQ(c.sleptUntil[0], 32 * ms) << "the next blank less the least budget, 4 ms";
  c.Frame(3 * ms, 56 * ms);
  EXPECT_EQ(c.sleptUntil.back(), 52 * ms);
  c.wait.BeforeFrame();
  EXPECT_EQ(c.sleptUntil.back(), 70 * ms) << "twice the longest work (3 ms) before the blank at 76";

  // A present that returns at once (the driver queues it) marks no blank:
  // the frames keep to the last one known.
  c.now += 1 * ms;
  c.wait.BeforePresent();
  c.wait.AfterPresent();
  c.wait.BeforeFrame();
  EXPECT_EQ(c.sleptUntil.back(), 90 * ms);

  // Work as long as a period leaves nothing to sleep.
  c.now += 20 * ms;
  c.wait.BeforePresent();
  c.wait.AfterPresent();
  const std::size_t sleeps = c.sleptUntil.size();
  c.wait.BeforeFrame();
  EXPECT_EQ(c.sleptUntil.size(), sleeps);
  EXPECT_EQ(c.wait.Deadline(), 0);

  // A blank seen a long while ago (a still screen slept) is not trusted.
  BlankClock still;
  still.Frame(1 * ms, 16 * ms);
  still.now += 300 * ms;
  EXPECT_EQ(still.wait.Deadline(), 0);
}

class DisplayWayTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("presentation test", 0, 0, 800, 600, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    seam_->PreferTexture(GetParam());
    display_ = Display::Create(window_, seam_);
    ASSERT_NE(display_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    display_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Shows `second` whole, then `first`, then `second` again part by part:
  // what is shown at the end must be what the whole showed.
  void ExpectPartsMatchWhole(SDL_Surface* first, SDL_Surface* second,
                             std::initializer_list<Rect> parts, const std::string& what = "") {
    ASSERT_EQ(display_->Show(second), S_OK);
    platform::SdlSurfacePtr whole(SDL_ConvertSurfaceFormat(
        const_cast<SDL_Surface*>(seam_->LastFrame()), SDL_PIXELFORMAT_RGB888, 0));
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(display_->Show(first), S_OK);
    for (const Rect& r : parts) {
      ChangedArea part;
      part.Add(r);
      ASSERT_EQ(display_->ShowChanges(second, part), S_OK);
    }
    EXPECT_EQ(CountMismatches(seam_->LastFrame(),
                              [&](int x, int y) { return PixelAt(whole.get(), x, y); }),
              0)
        << what;
  }

  std::shared_ptr<DisplaySeam> seam_ = std::make_shared<DisplaySeam>();
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Display> display_;
};

TEST_P(DisplayWayTest, TakesTheWayAskedUnpacedHeadless) {
  // The dummy driver's only renderer draws on the processor: the window
  // surface, unless the seam asks for the texture.
  EXPECT_EQ(display_->Way(), GetParam() ? Display::Path::Texture : Display::Path::WindowSurface);
  EXPECT_FALSE(display_->Paced()) << "nothing is watching the dummy driver";
}

TEST_P(DisplayWayTest, OnlyTheChangedPartsAreUploaded) {
  auto first = MakePicture(800, 600, BlockColour);
  ASSERT_EQ(display_->Show(first.get()), S_OK);
  // The frame changes everywhere, but only two parts are said to have.
  auto second = MakePicture(800, 600, PatternColour);
  ChangedArea changed;
  changed.Add(Rect{100, 100, 180, 180});
  changed.Add(Rect{700, 550, 900, 700});  // cut at the frame's edge
  ASSERT_EQ(display_->ShowChanges(second.get(), changed), S_OK);
  const auto inside = [](int x, int y) {
    return (x >= 100 && x < 180 && y >= 100 && y < 180) || (x >= 700 && y >= 550);
  };
  EXPECT_EQ(CountMismatches(seam_->LastFrame(),
                            [&](int x, int y) {
                              return inside(x, y) ? PatternColour(x, y) : BlockColour(x, y);
                            }),
            0);
  ASSERT_EQ(display_->ShowChanges(second.get(), ChangedArea{}), S_OK);  // nothing changed
  EXPECT_EQ(seam_->FramesShown(), 3);
  ASSERT_EQ(display_->ShowChanges(second.get(), ChangedArea::All()), S_OK);
  EXPECT_EQ(CountMismatches(seam_->LastFrame(), PatternColour), 0);
}

TEST_P(DisplayWayTest, LostPresentShowsTheNextWhole) {
  auto first = MakePicture(800, 600, BlockColour);
  ASSERT_EQ(display_->Show(first.get()), S_OK);
  auto second = MakePicture(800, 600, PatternColour);
  ChangedArea small;
  small.Add(Rect{0, 0, 8, 8});
  seam_->LoseSurfaces();
  EXPECT_EQ(display_->ShowChanges(second.get(), small), DDERR_SURFACELOST);
  ASSERT_EQ(display_->ShowChanges(second.get(), small), S_OK);
  EXPECT_EQ(CountMismatches(seam_->LastFrame(), PatternColour), 0);
}

TEST_P(DisplayWayTest, FullScreenIsFittedBetweenBlackBars) {
  // Wider than the dummy desktop's 4:3, so that there are bars.
  ASSERT_EQ(display_->SetFullScreen(800, 500, 32), S_OK);
  auto frame = MakePicture(800, 500, BlockColour);
  ASSERT_EQ(display_->Show(frame.get()), S_OK);
  const SDL_Surface* shown = seam_->LastFrame();
  const SDL_Rect fit = platform::FitPicture(800, 500, shown->w, shown->h);
  for (int by = 0; by < 5; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      const int sx = bx * 100 + 50, sy = by * 100 + 50;
      EXPECT_EQ(PixelAt(shown, fit.x + sx * fit.w / 800, fit.y + sy * fit.h / 500),
                BlockColour(sx, sy));
    }
  }
  ASSERT_TRUE(fit.x > 0 || fit.y > 0) << "the picture does not fill the desktop";
  if (fit.x > 0) {
    EXPECT_EQ(PixelAt(shown, fit.x / 2, shown->h / 2), 0u) << "bar";
  }
  if (fit.y > 0) {
    EXPECT_EQ(PixelAt(shown, shown->w / 2, fit.y / 2), 0u) << "bar";
  }
}

// Scaled part by part, a picture is what it is scaled whole: the parts
// leave no seams.
TEST_P(DisplayWayTest, FullScreenPartsMatchWhole) {
  ASSERT_EQ(display_->SetFullScreen(800, 500, 32), S_OK);
  auto first = MakePicture(800, 500, BlockColour);
  auto second = MakePicture(800, 500, PatternColour);
  // Everything changes, in three parts.
  ExpectPartsMatchWhole(first.get(), second.get(),
                        {Rect{0, 0, 333, 177}, Rect{333, 0, 800, 177}, Rect{0, 177, 800, 500}});
}

// A window the player made larger: the picture as a whole multiple
// between black bars, each of its pixels a block of that many.
TEST_P(DisplayWayTest, LargerWindowShowsAWholeMultiple) {
  for (const SDL_Rect& c : {SDL_Rect{0, 0, 1600, 1200}, SDL_Rect{50, 50, 1700, 1300}}) {
    SDL_SetWindowSize(window_, c.w, c.h);
    auto frame = MakePicture(800, 600, PatternColour);
    ASSERT_EQ(display_->Show(frame.get()), S_OK);
    const SDL_Surface* shown = seam_->LastFrame();
    ASSERT_EQ(shown->w, c.w);
    ASSERT_EQ(shown->h, c.h);
    EXPECT_EQ(CountMismatches(shown,
                              [&](int x, int y) {
                                const int px = x - c.x, py = y - c.y;
                                const bool inside = px >= 0 && px < 1600 && py >= 0 && py < 1200;
                                return inside ? PatternColour(px / 2, py / 2) : 0u;
                              }),
              0)
        << c.w << " x " << c.h;
  }
}

// Linear filtering's value at screen pixel x, y of `target`: the picture
// sampled at that pixel's centre, blended from its four neighbours.
Uint32 LinearAt(const SDL_Surface* picture, const SDL_Rect& target, int x, int y) {
  const auto sample = [](double at, int size, int* a, int* b, double* w) {
    at = std::clamp(at, 0.0, size - 1.0);
    *a = static_cast<int>(at);
    *b = std::min(*a + 1, size - 1);
    *w = at - *a;
  };
  int x0, x1, y0, y1;
  double wx, wy;
  sample((x - target.x + 0.5) * picture->w / target.w - 0.5, picture->w, &x0, &x1, &wx);
  sample((y - target.y + 0.5) * picture->h / target.h - 0.5, picture->h, &y0, &y1, &wy);
  Uint32 out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const auto c = [&](int px, int py) { return (PixelAt(picture, px, py) >> shift) & 0xFF; };
    const double top = c(x0, y0) * (1 - wx) + c(x1, y0) * wx;
    const double bottom = c(x0, y1) * (1 - wx) + c(x1, y1) * wx;
    out |= static_cast<Uint32>(top * (1 - wy) + bottom * wy + 0.5) << shift;
  }
  return out;
}

int ChannelsApart(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                   static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

// Too small a whole multiple: the largest fit, filtered linearly. On a
// checkerboard a pixel's worth of shift, or the nearest pixel, is half the
// range away from the blend.
TEST_P(DisplayWayTest, OtherWindowSizesShowASmoothFit) {
  for (const SDL_Rect& c : {SDL_Rect{0, 0, 1200, 900}, SDL_Rect{0, 38, 640, 480}}) {
    SDL_SetWindowSize(window_, c.w, c.y * 2 + c.h);
    auto frame = MakePicture(800, 600, [](int x, int y) { return (x ^ y) & 1 ? 0xFFFFFFu : 0u; });
    ASSERT_EQ(display_->Show(frame.get()), S_OK);
    const SDL_Surface* shown = seam_->LastFrame();
    int worst = 0;
    for (int y = 0; y < shown->h; ++y) {
      for (int x = 0; x < shown->w; ++x) {
        const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        const Uint32 expected = inside ? LinearAt(frame.get(), c, x, y) : 0u;
        // Rounding in the weights; a pixel's worth of shift is far more.
        worst = std::max(worst, ChannelsApart(PixelAt(shown, x, y), expected));
      }
    }
    // The weights' rounding; SDL's renderer steps in 1/65536 of a pixel.
    EXPECT_LE(worst, 8) << c.w << " x " << c.h;
  }
}

// Part by part, at a whole multiple and smoothly, from frames of the
// screen's format and of another (which goes through a converted copy):
// the parts leave no seams.
TEST_P(DisplayWayTest, ScaledPartsMatchWhole) {
  for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_BGR24}}) {
    for (const SDL_Point size : {SDL_Point{1600, 1200}, SDL_Point{1203, 901}}) {
      SDL_SetWindowSize(window_, size.x, size.y);
      auto first = display_test::Converted(MakePicture(800, 600, BlockColour).get(), format);
      auto second = display_test::Converted(MakePicture(800, 600, PatternColour).get(), format);
      ASSERT_NO_FATAL_FAILURE(
          ExpectPartsMatchWhole(first.get(), second.get(),
                                {Rect{0, 0, 333, 177}, Rect{333, 0, 800, 177},
                                 Rect{0, 177, 401, 600}, Rect{401, 177, 800, 600}},
                                std::string(SDL_GetPixelFormatName(format)) + " at " +
                                    std::to_string(size.x) + " x " + std::to_string(size.y)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, DisplayWayTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Texture" : "WindowSurface"; });

}  // namespace
