// The three line-clear animations on real surfaces, driven by a game clock
// the test sets: where each draws what, when it starts and finishes, and
// the sounds it plays.
#include <gtest/gtest.h>

#include <memory>

#include "animation_test_support.h"
#include "gfx/locked_pixels.h"
#include "support/fake_clock.h"
#include "support/surface_pixels.h"
#include "support/test_sounds.h"
#include "view/drop_lines_animation.h"
#include "view/line_explosion_animation.h"
#include "view/line_fade_animation.h"

namespace {

using anim_test::Filled;
using test_support::PixelAt;
using test_support::TestSounds;

constexpr std::uint32_t kBackdrop = 0x102030;

class LineClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = Filled(device.get(), 800, 600, kBackdrop);
    ASSERT_TRUE(target);
  }
  void ClearTarget() { FillSurface(target.get(), nullptr, kBackdrop); }

  // Updates at `now`, which the update also measures for the next one.
  HRESULT Step(Animation& a, double now) {
    clock.SetSeconds(now);
    ClearTarget();
    return a.Update(target.get(), now);
  }
  // Starts `a` at time 0 and brings it to the update that draws elapsed `e`.
  HRESULT DrawAt(Animation& a, double e) {
    EXPECT_GE(Step(a, 0.0), 0);
    EXPECT_GE(Step(a, e), 0);  // measures e
    return Step(a, e);
  }

  test_support::FakeClock clock;
  std::shared_ptr<platform::VideoDevice> device = platform::VideoDevice::Create();
  std::unique_ptr<DDOffScreenSurface> target;
};

// ---- dropping bands ----------------------------------------------------

class DropLinesTest : public LineClearTest {
 protected:
  // A band of `rows` rows whose left half is colour 0x55AA55 and right half
  // the colour key (empty cells), lying at (100, 40).
  std::unique_ptr<DropLinesAnimation> Band(int rows, std::uint32_t distance) {
    auto band = Filled(device.get(), 200, 20 * rows, 0);
    const Rect left{0, 0, 100, 20 * rows};
    FillSurface(band.get(), &left, 0x55AA55);
    const platform::ColorKey key{0, 0};
    band->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &key);
    auto a = std::make_unique<DropLinesAnimation>();
    EXPECT_EQ(a->SetUp(std::move(band), {100, 40, 300, 40 + 20 * rows}, distance), S_OK);
    return a;
  }
  // The band's top edge on the target, -1 if it is not drawn.
  int BandTop() {
    for (int y = 0; y < 600; ++y)
      if (PixelAt(*target, 150, y) == 0x55AA55) return y;
    return -1;
  }
};

TEST_F(DropLinesTest, FallsWithGrowingSpeedAndStopsAtItsDistance) {
  auto a = Band(5, 40);
  // Each update draws the elapsed time measured at the end of the one before.
  const struct {
    double now;
    int top;
    bool finished;
  } steps[] = {
      {0.00, 40, false},       // starts, drawn where it lies
      {0.10, 40, false},       // e = 0
      {0.18, 40 + 12, false},  // e = 0.10: 12 px
      {0.19, 40 + 38, false},  // e = 0.18: 38 px
      {0.20, 40 + 40, true},   // e = 0.19: 43 px, capped at 40
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Step(*a, s.now), S_OK) << s.now;
    EXPECT_EQ(BandTop(), s.top) << s.now;
    EXPECT_EQ(a->finished, s.finished) << s.now;
  }
  EXPECT_TRUE(a->started);
  EXPECT_DOUBLE_EQ(a->startTime, 0.0);
  // Empty cells are keyed out: the right half shows what was below.
  EXPECT_EQ(PixelAt(*target, 250, 90), kBackdrop);
}

TEST_F(DropLinesTest, WaitsWhereItLiesBeforeItsStartTime) {
  auto a = Band(2, 20);
  a->startTime = 1.0;
  EXPECT_EQ(Step(*a, 0.5), S_OK);  // the band draws and answers 0 while it waits
  EXPECT_EQ(BandTop(), 40);
  EXPECT_FALSE(a->started);
  EXPECT_DOUBLE_EQ(a->elapsed, -0.5);  // measured before the start too
}

// The time measured before the start is negative; its square must not
// count as a fall (a frame held up by a pause would otherwise make the band
// arrive at once).
TEST_F(DropLinesTest, TimeBeforeTheStartIsNoFall) {
  auto a = Band(2, 60);
  a->startTime = 1.0;
  EXPECT_EQ(Step(*a, 0.1), S_OK);  // elapsed -0.9
  EXPECT_EQ(Step(*a, 1.5), S_OK);  // starts now
  EXPECT_EQ(BandTop(), 40);
  EXPECT_FALSE(a->finished);
}

TEST_F(DropLinesTest, ArrivalPlaysTheEndSoundOnce) {
  TestSounds sounds;
  auto bang = sounds.Make(2);
  if (!bang) GTEST_SKIP() << "no audio device";
  auto a = Band(1, 20);
  a->endSound = bang.get();
  EXPECT_EQ(Step(*a, 0.0), S_OK);
  EXPECT_EQ(Step(*a, 0.1), S_OK);
  EXPECT_EQ(TestSounds::Playing(*bang), 0);
  EXPECT_EQ(Step(*a, 0.2), S_OK);  // e = 0.1: 12 px
  EXPECT_EQ(Step(*a, 0.3), S_OK);  // e = 0.2: 48 px, arrived
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(TestSounds::Playing(*bang), 1);
}

TEST_F(DropLinesTest, DistanceZeroFinishesAtOnceEvenBeforeItsStart) {
  TestSounds sounds;
  auto bang = sounds.Make(1);
  auto a = Band(3, 0);
  a->startTime = 5.0;
  a->endSound = bang.get();
  EXPECT_EQ(Step(*a, 0.0), S_OK);
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(BandTop(), 40);  // drawn once
  if (bang) {
    EXPECT_EQ(TestSounds::Playing(*bang), 1);
  }
}

TEST_F(DropLinesTest, SetUpAndTargetRefusals) {
  DropLinesAnimation a;
  EXPECT_EQ(a.SetUp(nullptr, {}, 20), E_INVALIDARG);
  EXPECT_EQ(a.SetUp(Filled(device.get(), 200, 40, 1), {1, 2, 3, 4}, 20), S_OK);
  EXPECT_EQ(a.bandRect, (Rect{0, 0, 200, 40}));
  EXPECT_EQ(a.SetUp(Filled(device.get(), 200, 20, 1), {}, 40), E_FAIL);
  EXPECT_EQ(a.distance, 20u);  // the first set-up stays
  EXPECT_EQ(a.Update(nullptr, 0.0), E_INVALIDARG);
  EXPECT_FALSE(a.started);
}

// A band pushed past the bottom of the target is refused by the copy and
// simply not seen.
TEST_F(DropLinesTest, ABandLeavingTheTargetIsNotDrawn) {
  auto a = Band(5, 600);
  EXPECT_EQ(DrawAt(*a, 0.5), S_OK);  // 300 px: 340..440 fits
  EXPECT_EQ(BandTop(), 340);
  EXPECT_EQ(Step(*a, 0.6), S_OK);  // e = 0.5 again: still inside
  EXPECT_EQ(Step(*a, 0.7), S_OK);  // e = 0.6: 432 px, 472..572 fits
  EXPECT_EQ(Step(*a, 0.8), S_OK);  // e = 0.7: 588 px, off the bottom
  EXPECT_EQ(BandTop(), -1);
  EXPECT_FALSE(a->finished);
}

// ---- exploding rows ------------------------------------------------------

class LineExplosionTest : public LineClearTest {
 protected:
  // A row whose cell k has colour 0x010101 * (k + 1) * 10, lying at y 100.
  std::unique_ptr<LineExplosionAnimation> Row(std::int32_t top = 100) {
    auto band = Filled(device.get(), 200, 20, 0);
    for (int k = 0; k < 10; ++k) {
      const Rect cell{20 * k, 0, 20 * k + 20, 20};
      FillSurface(band.get(), &cell, Colour(k));
    }
    auto a = std::make_unique<LineExplosionAnimation>();
    EXPECT_EQ(a->SetUp(std::move(band), {300, top, 500, top + 20}), S_OK);
    return a;
  }
  static std::uint32_t Colour(int k) { return 0x010101u * static_cast<std::uint32_t>(k + 1) * 10; }
  // True when cell k is drawn whole with its top-left corner at (x, y).
  bool CellAt(int k, int x, int y) {
    return PixelAt(*target, x, y) == Colour(k) && PixelAt(*target, x + 19, y + 19) == Colour(k) &&
           PixelAt(*target, x - 1, y) != Colour(k) && PixelAt(*target, x, y - 1) != Colour(k);
  }
};

TEST_F(LineExplosionTest, CellsFlyApartAndFall) {
  auto a = Row();
  EXPECT_EQ(DrawAt(*a, 0.25), S_OK);
  const int dx[10] = {-50, -40, -30, -20, -10, 10, 20, 30, 40, 50};
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(CellAt(k, 300 + 20 * k + dx[k], 175)) << k;
  EXPECT_FALSE(a->finished);
}

TEST_F(LineExplosionTest, WaitsWholeAndOpaqueWhereItLies) {
  auto a = Row();
  a->startTime = 2.0;
  EXPECT_EQ(Step(*a, 1.0), 1);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(CellAt(k, 300 + 20 * k, 100)) << k;
  EXPECT_FALSE(a->started);
  EXPECT_DOUBLE_EQ(a->elapsed, 0.0);
  // Its first update at or after the start draws the row unmoved.
  EXPECT_EQ(Step(*a, 2.5), S_OK);
  EXPECT_DOUBLE_EQ(a->startTime, 2.5);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(CellAt(k, 300 + 20 * k, 100)) << k;
}

// A board wider than the well (240 pixels) gives a strip wider than the
// row's 200 x 20 picture; the waiting row is still drawn whole.
TEST_F(LineExplosionTest, WaitsWholeOnABoardWiderThanTheWell) {
  auto band = Filled(device.get(), 200, 20, Colour(0));
  auto a = std::make_unique<LineExplosionAnimation>();
  ASSERT_EQ(a->SetUp(std::move(band), {300, 100, 540, 120}), S_OK);
  a->startTime = 2.0;
  EXPECT_EQ(Step(*a, 1.0), 1);
  EXPECT_EQ(PixelAt(*target, 300, 100), Colour(0));
  EXPECT_EQ(PixelAt(*target, 499, 119), Colour(0));
  EXPECT_EQ(PixelAt(*target, 500, 100), kBackdrop);
}

// From y 100 on a 600 pixel target the row is gone once 1200 t^2 > 500;
// cells reaching past the bottom on the way are refused, not drawn.
TEST_F(LineExplosionTest, FinishesWhenItsTopPassesTheBottom) {
  auto a = Row();
  EXPECT_EQ(DrawAt(*a, 0.64), S_OK);  // y 591: inside the range, cells off the bottom
  EXPECT_FALSE(a->finished);
  for (int y = 560; y < 600; ++y) EXPECT_NE(PixelAt(*target, 340, y), Colour(2)) << y;
  EXPECT_EQ(Step(*a, 0.65), S_OK);  // e = 0.64 again
  EXPECT_EQ(Step(*a, 0.70), S_OK);  // e = 0.65: y 607
  EXPECT_TRUE(a->finished);
}

// A row far above the target (a skin's board 16 million pixels up) flies
// as one from just above it: in sight and gone in well under a second.
TEST_F(LineExplosionTest, ARowFarAboveFallsFromJustAboveTheTarget) {
  auto a = Row(-16777216);
  EXPECT_EQ(DrawAt(*a, 0.70), S_OK);  // y -20 + 588
  EXPECT_TRUE(CellAt(2, 340 - 84, 568));
  EXPECT_FALSE(a->finished);
  auto b = Row(-16777216);
  EXPECT_EQ(DrawAt(*b, 0.72), S_OK);  // y -20 + 622
  EXPECT_TRUE(b->finished);
}

TEST_F(LineExplosionTest, StartSoundPlaysOnceWhenItBegins) {
  TestSounds sounds;
  auto tumble = sounds.Make(2);
  if (!tumble) GTEST_SKIP() << "no audio device";
  auto a = Row();
  a->startTime = 1.0;
  a->startSound = tumble.get();
  EXPECT_EQ(Step(*a, 0.5), 1);
  EXPECT_EQ(TestSounds::Playing(*tumble), 0);
  EXPECT_EQ(Step(*a, 1.0), S_OK);
  EXPECT_EQ(Step(*a, 1.1), S_OK);
  EXPECT_EQ(TestSounds::Playing(*tumble), 1);
}

TEST_F(LineExplosionTest, Refusals) {
  LineExplosionAnimation a;
  EXPECT_EQ(a.SetUp(nullptr, {}), E_INVALIDARG);
  EXPECT_EQ(a.SetUp(Filled(device.get(), 200, 20, 1), {0, 0, 200, 20}), S_OK);
  EXPECT_EQ(a.SetUp(Filled(device.get(), 200, 20, 1), {}), E_FAIL);
  EXPECT_EQ(a.Update(nullptr, 0.0), E_INVALIDARG);
  EXPECT_FALSE(a.IsFade());
  // A huge elapsed time puts every cell far outside: nothing is drawn.
  a.started = true;
  a.elapsed = 1e12;
  clock.SetSeconds(1e12);
  EXPECT_EQ(a.Update(target.get(), 1e12), S_OK);
  EXPECT_TRUE(a.finished);
}

// ---- fading rows ---------------------------------------------------------

constexpr std::uint32_t kStrip = 0x2060A0;

std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

class LineFadeTest : public LineClearTest {
 protected:
  std::unique_ptr<LineFadeAnimation> Fade(Rect rect = {300, 100, 500, 120}) {
    auto a = std::make_unique<LineFadeAnimation>();
    EXPECT_EQ(a->SetUp(rect, Filled(device.get(), 200, 20, kStrip), device.get()), S_OK);
    return a;
  }
};

TEST_F(LineFadeTest, FadesToWhiteAndBack) {
  const struct {
    double e;
    std::uint32_t alpha;  // of the strip over white
  } cases[] = {
      {0.0, 255}, {0.25, 128}, {0.49, 6}, {0.5, 127}, {0.9, 229},
  };
  for (const auto& c : cases) {
    auto a = Fade();
    EXPECT_EQ(DrawAt(*a, c.e), S_OK) << c.e;
    EXPECT_EQ(PixelAt(*target, 300, 100), Blend(kStrip, 0xFFFFFF, c.alpha)) << c.e;
    EXPECT_EQ(PixelAt(*target, 499, 119), Blend(kStrip, 0xFFFFFF, c.alpha)) << c.e;
    EXPECT_EQ(PixelAt(*target, 299, 100), kBackdrop) << c.e;
    EXPECT_EQ(PixelAt(*target, 300, 120), kBackdrop) << c.e;
    EXPECT_FALSE(a->finished) << c.e;
    // The scratch is white again between updates.
    EXPECT_EQ(PixelAt(*a->scratch, 0, 0), 0xFFFFFFu) << c.e;
  }
}

TEST_F(LineFadeTest, EndsAfterOneSecondWithoutDrawing) {
  auto a = Fade();
  EXPECT_EQ(DrawAt(*a, 1.0), S_OK);
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(PixelAt(*target, 300, 100), kBackdrop);
}

TEST_F(LineFadeTest, WaitsWithoutDrawing) {
  auto a = Fade();
  a->startTime = 1.0;
  EXPECT_EQ(Step(*a, 0.5), 1);
  EXPECT_EQ(PixelAt(*target, 300, 100), kBackdrop);
  EXPECT_FALSE(a->started);
  EXPECT_TRUE(a->IsFade());
}

// A lock that fails is E_POINTER; the fade is tried again next frame.
TEST_F(LineFadeTest, ALockThatFailsIsReported) {
  auto a = Fade();
  LockedPixels held;
  InitLockedPixels(held);
  ASSERT_TRUE(LockSurface(a->scratch.get(), held));  // fade out blends onto the scratch
  EXPECT_EQ(Step(*a, 0.0), E_POINTER);
  UnlockSurface(a->scratch.get());
  EXPECT_DOUBLE_EQ(a->elapsed, 0.0);  // not measured: the same picture is tried again

  auto b = Fade();
  EXPECT_EQ(Step(*b, 0.0), S_OK);
  EXPECT_EQ(Step(*b, 0.6), S_OK);                // measures 0.6: the next update fades in
  ASSERT_TRUE(LockSurface(target.get(), held));  // fade in blends onto the target
  EXPECT_EQ(b->Update(target.get(), 0.6), E_POINTER);
  UnlockSurface(target.get());
}

// The blend writes into locked memory unclipped: a strip reaching past the
// target must not be blended there.
TEST_F(LineFadeTest, AStripOutsideTheTargetIsNotBlended) {
  for (double e : {0.2, 0.7}) {
    auto a = Fade({700, 590, 900, 610});
    EXPECT_EQ(DrawAt(*a, e), S_OK) << e;
    EXPECT_EQ(PixelAt(*target, 799, 599), kBackdrop) << e;
  }
}

TEST_F(LineFadeTest, SetUpRefusals) {
  LineFadeAnimation a;
  EXPECT_EQ(a.SetUp({}, nullptr, device.get()), E_INVALIDARG);
  EXPECT_EQ(a.SetUp({}, Filled(device.get(), 200, 20, 1), nullptr), E_INVALIDARG);
  EXPECT_EQ(a.Update(nullptr, 0.0), E_INVALIDARG);
  EXPECT_EQ(a.SetUp({1, 2, 201, 22}, Filled(device.get(), 200, 20, 1), device.get()), S_OK);
  EXPECT_EQ(a.bandRect, (Rect{0, 0, 200, 20}));
  EXPECT_EQ(a.SetUp({}, Filled(device.get(), 200, 20, 1), device.get()), E_FAIL);
  EXPECT_EQ(a.rect, (Rect{1, 2, 201, 22}));
}

}  // namespace
