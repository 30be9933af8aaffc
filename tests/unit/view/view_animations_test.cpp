// The glide and the view's animation operations on a real view object
// (without window) with real surfaces, a real game state and clocks the
// test sets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation_test_support.h"
#include "game/game_state.h"
#include "game/piece_shapes.h"
#include "gfx/locked_pixels.h"
#include "support/fake_clock.h"
#include "support/surface_pixels.h"
#include "view/drop_lines_animation.h"
#include "view/line_fade_animation.h"
#include "view/morvelan_view.h"
#include "view/move_piece_animation.h"

namespace {

using anim_test::Filled;
using test_support::PixelAt;

constexpr std::uint32_t kBackground = 0x203040;
constexpr std::uint32_t kWorkFill = 0x777777;  // what the panel had drawn
constexpr std::uint32_t kBackFill = 0x010203;

std::uint32_t BlockColour(PieceKind kind) {
  return 0x100000u * static_cast<std::uint32_t>(KindIndex(kind)) + 0x0F0F;
}

// Top-left corner of the 80 x 80 picture of `kind` (rotation 0) drawn in
// its block colour on `s`, or (-1, -1) when none is drawn.
Point PictureAt(const DDSurface& s, PieceKind kind) {
  const int w = static_cast<int>(s.Desc().width), h = static_cast<int>(s.Desc().height);
  int minX = w, minY = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PixelAt(s, x, y) == BlockColour(kind)) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
      }
  if (minX == w) return {-1, -1};
  const ShapeBounds& b = ShapeOf(kind, 0).bounds;
  return {minX - 20 * b.left, minY - 20 * b.top};
}

class ViewAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.device = platform::VideoDevice::Create();
    platform::VideoDevice* device = view.device.get();
    view.workSurface = Filled(device, 800, 600, kWorkFill);
    view.wellSurface = Filled(device, 200, 400, 0);
    const platform::ColorKey key{0, 0};
    view.wellSurface->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &key);
    view.backgroundImage = Filled(device, 800, 600, kBackground);
    for (int k = 1; k < PieceKindCount; ++k)
      view.blockImages[k] = Filled(device, 20, 20, BlockColour(static_cast<PieceKind>(k)));
    view.boardRect = {300, 100, 500, 500};
    view.entryRect = {360, 20, 440, 100};
    view.previewRects = {Rect{560, 100, 660, 200}, Rect{560, 220, 660, 320},
                         Rect{560, 340, 660, 440}};
    view.storeRect = {100, 100, 200, 200};
    view.gameState = &state;
    back = Filled(device, 800, 600, kBackFill);

    state.NewGame();
    state.running = true;
    state.paused = false;
    state.falling = true;
    state.storeAllowed = true;
    state.speed = 0.0;  // the piece stays where the test puts it
  }

  // Runs the list at game time `now` over a cleared back buffer.
  HRESULT Run(double now) {
    clock.SetSeconds(now);
    FillSurface(back.get(), nullptr, kBackFill);
    return view.RunAnimations(back.get());
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (auto& a : view.animations) out.push_back(dynamic_cast<T*>(a.get()));
    return out;
  }

  test_support::FakeClock clock{5000};
  GameState state{clock};
  CMorvelanView view;
  std::unique_ptr<DDOffScreenSurface> back;
};

// ---- the glide -----------------------------------------------------------

TEST(MovePieceRect, LinearAndTruncatedTowardZero) {
  const struct {
    GlideRect from, to;
    double t;
    Rect want;
  } cases[] = {
      {{560, 0, 80, 80}, {340, 0, 80, 80}, 0.5, {450, 0, 530, 80}},
      {{560, 0, 80, 80}, {341, 0, 80, 80}, 0.5, {451, 0, 531, 80}},  // trunc(-109.5)
      {{0, 10, 100, 100}, {100, 30, 80, 80}, 0.25, {25, 15, 120, 110}},
      {{0, 0, 80, 80}, {100, 100, 80, 80}, 1.5, {100, 100, 180, 180}},  // at most the end
      // Boxes of a layout far apart: the way between them exceeds 32 bits.
      {{-2000000000, 0, 80, 80}, {2000000000, 0, 80, 80}, 0.5, {0, 0, 80, 80}},
      {{2000000000, 0, 80, 80}, {-2000000000, 0, 80, 80}, 1.0, {-2000000000, 0, -1999999920, 80}},
  };
  for (const auto& c : cases) {
    MovePieceAnimation a;
    DDOffScreenSurface image;
    ASSERT_EQ(a.SetUp(c.from, c.to, &image, PieceKind::T), S_OK);
    EXPECT_EQ(a.RectAt(c.t * a.duration), c.want) << c.t;
  }
}

TEST(MovePieceSetUp, StoresOnceAndRefusesNullImage) {
  MovePieceAnimation a;
  EXPECT_EQ(a.duration, 0.0);
  DDOffScreenSurface image;
  EXPECT_EQ(a.SetUp({}, {}, nullptr, PieceKind::T), E_INVALIDARG);
  EXPECT_EQ(a.SetUp({1, 2, 3, 4}, {5, 6, 7, 8}, &image, PieceKind::Z), S_OK);
  EXPECT_EQ(a.duration, 0.4000000059604645);
  EXPECT_EQ(a.kind, PieceKind::Z);
  EXPECT_EQ(a.SetUp({}, {}, &image, PieceKind::T), E_FAIL);
  EXPECT_EQ(a.kind, PieceKind::Z);
}

TEST_F(ViewAnimationsTest, GlideWaitsThenStartsAtItsFromRectangle) {
  MovePieceAnimation a;
  a.SetUp({100, 300, 80, 80}, {500, 300, 80, 80}, view.blockImages[4].get(), PieceKind::T);
  a.startTime = 1.0;
  clock.SetSeconds(0.5);
  EXPECT_EQ(a.Update(back.get(), 0.5), 1);
  EXPECT_EQ(PictureAt(*back, PieceKind::T).x, -1);
  clock.SetSeconds(1.2);
  EXPECT_EQ(a.Update(back.get(), 1.2), S_OK);
  EXPECT_DOUBLE_EQ(a.startTime, 1.2);
  EXPECT_EQ(PictureAt(*back, PieceKind::T).x, 100);
  EXPECT_EQ(PictureAt(*back, PieceKind::T).y, 300);
  EXPECT_EQ(a.Update(nullptr, 1.3), E_INVALIDARG);
}

// Each update draws the time measured at the end of the one before; the
// clock moves on a little during an update.
TEST_F(ViewAnimationsTest, GlideLagsOneUpdateAndFinishesWithoutDrawing) {
  MovePieceAnimation a;
  a.SetUp({100, 300, 80, 80}, {500, 300, 80, 80}, view.blockImages[4].get(), PieceKind::T);
  const int lefts[] = {100, 100, 200, 300, 400, -1};
  for (int i = 0; i < 6; ++i) {
    FillSurface(back.get(), nullptr, kBackFill);
    // Just past each tenth, so that no step lies on a pixel's edge.
    const double now = i == 0 ? 0.0 : 0.1 * i + 1e-6;
    clock.SetSeconds(now);
    EXPECT_EQ(a.Update(back.get(), now), S_OK);
    EXPECT_EQ(PictureAt(*back, PieceKind::T).x, lefts[i]) << i;
    EXPECT_EQ(a.finished, i == 5) << i;
  }
}

// The duration is the single-precision 0.4: exactly 0.4 s is still drawn.
TEST_F(ViewAnimationsTest, GlideDurationIsTheWidenedFloat) {
  for (const auto& [e, finishes] : {std::pair{0.4, false}, std::pair{0.4000001, true}}) {
    MovePieceAnimation a;
    a.SetUp({100, 300, 80, 80}, {500, 300, 80, 80}, view.blockImages[4].get(), PieceKind::T);
    a.started = true;
    a.elapsed = e;
    FillSurface(back.get(), nullptr, kBackFill);
    EXPECT_EQ(a.Update(back.get(), e), S_OK);
    EXPECT_EQ(a.finished, finishes) << e;
    EXPECT_EQ(PictureAt(*back, PieceKind::T).x, finishes ? -1 : 499) << e;
  }
}

TEST_F(ViewAnimationsTest, AGlideThatCannotDrawStillRunsItsTime) {
  MovePieceAnimation small;  // 50 x 50: DrawPiece refuses it
  small.SetUp({0, 0, 50, 50}, {100, 0, 50, 50}, view.blockImages[4].get(), PieceKind::T);
  MovePieceAnimation unset;  // never set up: no time to run
  clock.SetSeconds(0.0);
  EXPECT_EQ(small.Update(back.get(), 0.0), S_OK);
  EXPECT_EQ(unset.Update(back.get(), 0.0), S_OK);
  EXPECT_FALSE(small.finished);
  EXPECT_TRUE(unset.finished);
  clock.SetSeconds(0.5);
  EXPECT_EQ(small.Update(back.get(), 0.5), S_OK);
  EXPECT_EQ(small.Update(back.get(), 0.6), S_OK);
  EXPECT_TRUE(small.finished);
}

// ---- the runner and completion actions ----------------------------------

TEST_F(ViewAnimationsTest, CompletionActionsInBitOrder) {
  view.SetDrawnKind(0, PieceKind::T);
  view.SetDrawnKind(1, PieceKind::S);
  view.SetDrawnKind(2, PieceKind::Z);
  view.SetDrawnKind(BoxRecord::kStore, PieceKind::Line);
  EXPECT_EQ(view.OnAnimationFinished(kRedrawPreview1 | kRedrawPreview3), S_OK);
  EXPECT_EQ(view.DrawnPreviewKinds(),
            (std::array<PieceKind, 3>{PieceKind::None, PieceKind::S, PieceKind::None}));
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::Line);
  view.OnAnimationFinished(kRedrawPreview2 | kRedrawStore);
  EXPECT_EQ(view.DrawnKind(1), PieceKind::None);
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);

  // The whole well from the model, composed onto the work image.
  state.well.At(19, 0) = {CellKindOf(PieceKind::Block), 7};
  view.OnAnimationFinished(kRedrawWell);
  EXPECT_NE(PixelAt(*view.wellSurface, 10, 390), 0u);
  EXPECT_EQ(PixelAt(*view.workSurface, 310, 490), PixelAt(*view.wellSurface, 10, 390));
  EXPECT_EQ(PixelAt(*view.workSurface, 350, 490), kBackground);  // empty cell: background
  EXPECT_FALSE(view.BoardDirty());

  state.falling = false;
  state.startTick = 0;
  view.OnAnimationFinished(kResumeFall);
  EXPECT_TRUE(state.falling);
  EXPECT_EQ(state.startTick, 5000u);
}

TEST_F(ViewAnimationsTest, RunnerRemovesFinishedAndApplies) {
  EXPECT_EQ(view.RunAnimations(nullptr), E_INVALIDARG);
  auto done = std::make_unique<DropLinesAnimation>();  // distance 0: done at once
  done->completionActions = kRedrawStore;
  auto running = std::make_unique<DropLinesAnimation>();
  running->distance = 20;
  view.SetDrawnKind(BoxRecord::kStore, PieceKind::T);
  view.animations.push_back(std::move(done));
  view.animations.push_back(std::move(running));
  EXPECT_EQ(Run(0.0), S_OK);
  ASSERT_EQ(view.animations.size(), 1u);
  EXPECT_TRUE(view.animations.front()->started);
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);
}

// A failing animation stops the frame's walk and stays in the list.
TEST_F(ViewAnimationsTest, AFailureStopsTheWalk) {
  auto fade = std::make_unique<LineFadeAnimation>();
  ASSERT_EQ(fade->SetUp({300, 100, 500, 120}, Filled(view.device.get(), 200, 20, 0x123456),
                        view.device.get()),
            S_OK);
  LineFadeAnimation* f = fade.get();
  view.animations.push_back(std::move(fade));
  view.animations.push_back(std::make_unique<DropLinesAnimation>());
  LockedPixels held;
  InitLockedPixels(held);
  ASSERT_TRUE(LockSurface(f->scratch.get(), held));
  EXPECT_EQ(Run(0.0), E_POINTER);
  EXPECT_EQ(view.animations.size(), 2u);
  EXPECT_FALSE(view.animations.back()->started);
  UnlockSurface(f->scratch.get());
  EXPECT_EQ(Run(0.1), S_OK);
  EXPECT_EQ(view.animations.size(), 1u);  // the band of distance 0 is done
}

// ---- the queue glide -----------------------------------------------------

TEST_F(ViewAnimationsTest, QueueGlideHoldsTheBoxesAndThePieceUntilItEnds) {
  // As the landing leaves it: the next piece taken from the queue.
  state.currentKind = PieceKind::None;
  ASSERT_TRUE(state.SpawnNextPiece());
  state.falling = true;
  const PieceKind c = state.currentKind;
  const auto p = state.previewKinds;
  view.SetDrawnKind(0, PieceKind::None);
  view.SetDrawnKind(1, PieceKind::None);
  view.SetDrawnKind(2, PieceKind::None);
  clock.SetSeconds(10.0);
  ASSERT_EQ(view.StartQueueGlide(1.0f), S_OK);

  EXPECT_FALSE(state.falling);
  EXPECT_EQ(view.DrawnPreviewKinds(), p);
  for (int i = 0; i < 3; ++i)  // the boxes are emptied on the work image
    EXPECT_EQ(
        PixelAt(*view.workSurface, view.previewRects[i].left + 40, view.previewRects[i].top + 40),
        kBackground)
        << i;
  const auto glides = All<MovePieceAnimation>();
  ASSERT_EQ(glides.size(), 3u);
  const struct {
    Rect from, to;
    PieceKind kind;
    std::uint32_t actions;
  } want[] = {
      {view.previewRects[0], view.entryRect, c, 1},
      {view.previewRects[1], view.previewRects[0], p[0], 2},
      {view.previewRects[2], view.previewRects[1], p[1], 36},
  };
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(glides[i]);
    EXPECT_EQ(glides[i]->RectAt(0), want[i].from) << i;
    EXPECT_EQ(glides[i]->RectAt(glides[i]->duration), want[i].to) << i;
    EXPECT_EQ(glides[i]->kind, want[i].kind) << i;
    EXPECT_EQ(glides[i]->image, view.blockImages[KindIndex(want[i].kind)].get()) << i;
    EXPECT_EQ(glides[i]->completionActions, want[i].actions) << i;
    EXPECT_DOUBLE_EQ(glides[i]->startTime, 11.0) << i;
  }

  // Nothing moves for the delay, then the pictures travel for 0.4 s.
  EXPECT_EQ(Run(10.5), S_OK);
  EXPECT_EQ(PictureAt(*back, c).x, -1);
  for (double t : {11.0, 11.2, 11.39, 11.45}) {
    EXPECT_EQ(Run(t), S_OK);
    EXPECT_EQ(view.animations.size(), 3u) << t;
    EXPECT_EQ(view.DrawnPreviewKinds(), p) << t;
    EXPECT_FALSE(state.falling) << t;
  }
  EXPECT_EQ(Run(11.5), S_OK);  // e = 0.45: all three end in the same frame
  EXPECT_TRUE(view.animations.empty());
  EXPECT_EQ(view.DrawnPreviewKinds(),
            (std::array<PieceKind, 3>{PieceKind::None, PieceKind::None, PieceKind::None}));
  EXPECT_TRUE(state.falling);
  EXPECT_EQ(state.startTick, 11500u) << "the fall starts at the glide's end";
}

// ---- the store -----------------------------------------------------------

TEST_F(ViewAnimationsTest, StoreRequestRefusedOrRemembered) {
  state.storeAllowed = false;
  EXPECT_EQ(view.RequestStore(), 1);
  EXPECT_FALSE(view.pendingStore);

  state.storeAllowed = true;
  state.falling = false;  // resting or held by a glide
  const PieceKind k = state.currentKind;
  EXPECT_EQ(view.RequestStore(), S_OK);
  EXPECT_TRUE(view.pendingStore);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_EQ(state.currentKind, k);
}

TEST_F(ViewAnimationsTest, StoreGlideExchangesThePieces) {
  state.column = 4;
  state.y = 5.55;
  const PieceKind k = state.currentKind, s = state.storeKind;
  view.lockTick = 1234;
  view.pendingStore = true;
  view.SetDrawnKind(BoxRecord::kStore, s);
  EXPECT_EQ(view.RequestStore(), S_OK);

  EXPECT_FALSE(view.pendingStore);
  EXPECT_EQ(view.lockTick, 0u);
  EXPECT_FALSE(state.falling);
  EXPECT_EQ(state.currentKind, s);
  EXPECT_EQ(state.storeKind, k);
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), k);
  EXPECT_EQ(PixelAt(*view.workSurface, 150, 150), kBackground);  // store box emptied

  const auto glides = All<MovePieceAnimation>();
  ASSERT_EQ(glides.size(), 2u);
  EXPECT_EQ(glides[0]->RectAt(0), (Rect{380, 211, 460, 291}));  // 300 + 80, 100 + trunc(111)
  EXPECT_EQ(glides[0]->RectAt(1), view.storeRect);
  EXPECT_EQ(glides[0]->kind, k);
  EXPECT_EQ(glides[0]->completionActions, 0u);
  EXPECT_EQ(glides[1]->RectAt(0), view.storeRect);
  EXPECT_EQ(glides[1]->RectAt(1), view.entryRect);
  EXPECT_EQ(glides[1]->kind, s);
  EXPECT_EQ(glides[1]->completionActions, 40u);

  // A second request in the same piece's life is refused.
  EXPECT_EQ(view.RequestStore(), 1);

  EXPECT_EQ(Run(3.0), S_OK);  // both start at their first update
  EXPECT_EQ(PictureAt(*back, k).x, 380);
  EXPECT_EQ(Run(3.5), S_OK);
  EXPECT_EQ(Run(3.6), S_OK);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);
  EXPECT_TRUE(state.falling);
}

// A store asked for while the queue glides hold the piece starts when they
// end, in the same walk.
TEST_F(ViewAnimationsTest, RememberedStoreStartsWhenThePieceFallsAgain) {
  state.currentKind = PieceKind::None;
  ASSERT_TRUE(state.SpawnNextPiece());
  clock.SetSeconds(0.0);
  ASSERT_EQ(view.StartQueueGlide(0.0f), S_OK);
  EXPECT_EQ(view.RequestStore(), S_OK);
  EXPECT_TRUE(view.pendingStore);
  EXPECT_EQ(Run(0.0), S_OK);
  EXPECT_EQ(Run(0.5), S_OK);
  EXPECT_EQ(Run(0.6), S_OK);
  const auto glides = All<MovePieceAnimation>();
  ASSERT_EQ(glides.size(), 2u);
  EXPECT_EQ(glides[1]->completionActions, 40u);
  EXPECT_TRUE(glides[0]->started);  // already run in this walk
  EXPECT_TRUE(glides[1]->started);
  EXPECT_FALSE(view.pendingStore);
  EXPECT_FALSE(state.falling);
}

// ---- dropping bands ------------------------------------------------------

class DropLinesViewTest : public ViewAnimationsTest {
 protected:
  // Well row r is painted 0x010100 * (r + 1): each row is recognisable.
  void PaintWellRows() {
    for (int r = 0; r < 20; ++r) {
      const Rect row{0, 20 * r, 200, 20 * r + 20};
      FillSurface(view.wellSurface.get(), &row, RowColour(r));
    }
  }
  static std::uint32_t RowColour(int r) { return 0x010100u * static_cast<std::uint32_t>(r + 1); }
};

TEST_F(DropLinesViewTest, MakesTheBandAndClearsItsPath) {
  PaintWellRows();
  view.bangSound = std::make_unique<DSSound>();
  clock.SetSeconds(2.0);
  ASSERT_EQ(view.StartDropLines(4, 10, 3, 0.5f, true), S_OK);

  const auto drops = All<DropLinesAnimation>();
  ASSERT_EQ(drops.size(), 1u);
  DropLinesAnimation& d = *drops[0];
  ASSERT_TRUE(d.band);
  EXPECT_EQ(d.band->Desc().width, 200u);
  EXPECT_GE(d.band->Desc().height, 120u) << "any band surface tall enough";
  EXPECT_EQ(d.bandRect, (Rect{0, 0, 200, 120}));
  for (int r = 4; r < 10; ++r) EXPECT_EQ(PixelAt(*d.band, 5, 20 * (r - 4) + 5), RowColour(r)) << r;
  EXPECT_EQ(d.rect, (Rect{300, 180, 500, 300}));
  EXPECT_EQ(d.distance, 60u);
  EXPECT_DOUBLE_EQ(d.startTime, 2.5);
  EXPECT_EQ(d.completionActions, static_cast<std::uint32_t>(kRedrawWell));
  EXPECT_EQ(d.endSound, view.bangSound.get());

  // Rows 4 to 12 are cleared on both images; rows 3 and 13 are left.
  for (int r = 0; r < 20; ++r) {
    const bool path = r >= 4 && r <= 12;
    EXPECT_EQ(PixelAt(*view.wellSurface, 5, 20 * r + 5), path ? 0u : RowColour(r)) << r;
    EXPECT_EQ(PixelAt(*view.workSurface, 305, 100 + 20 * r + 5), path ? kBackground : kWorkFill)
        << r;
  }

  ASSERT_EQ(view.StartDropLines(12, 20, 0, 0.0f, false), S_OK);
  EXPECT_EQ(All<DropLinesAnimation>()[1]->completionActions, 0u);
  EXPECT_EQ(All<DropLinesAnimation>()[1]->endSound, nullptr);
}

TEST_F(DropLinesViewTest, FailuresChangeNothing) {
  PaintWellRows();
  EXPECT_EQ(view.StartDropLines(5, 4, 1, 0.0f, true), E_INVALIDARG);
  view.device->RefuseSurfaces(200, 80, 1);  // no band surface can be made
  EXPECT_EQ(view.StartDropLines(0, 4, 1, 0.0f, true), E_FAIL);
  view.device.reset();
  EXPECT_EQ(view.StartDropLines(0, 4, 1, 0.0f, true), E_FAIL);
  EXPECT_TRUE(view.animations.empty());
  for (int r = 0; r < 20; ++r) EXPECT_EQ(PixelAt(*view.wellSurface, 5, 20 * r + 5), RowColour(r));
  EXPECT_EQ(PixelAt(*view.workSurface, 305, 105), kWorkFill);
}

// Only a bottom above the top is refused. Rows beyond the well (which the
// landing never asks for) make a band all the same; what lies outside an
// image is neither copied nor cleared, and no arithmetic overflows.
TEST_F(DropLinesViewTest, RowsBeyondTheWellAreTakenAsTheyCome) {
  const struct {
    std::int32_t top, bottom, rows;
    std::uint32_t distance;
  } cases[] = {
      {-1, 4, 1, 20},
      {0, 21, 1, 20},
      {0, 4, -1, 0xFFFFFFECu},  // 20 x -1 as an unsigned number of pixels
      {2000000000, 2000000001, 2000000000, 0x502F9000u},
      {-2000000000, -1999999999, 0, 0},
  };
  for (const auto& c : cases) {
    PaintWellRows();
    view.animations.clear();
    EXPECT_EQ(view.StartDropLines(c.top, c.bottom, c.rows, 0.0f, false), S_OK) << c.top;
    const auto drops = All<DropLinesAnimation>();
    ASSERT_EQ(drops.size(), 1u) << c.top;
    EXPECT_EQ(drops[0]->distance, c.distance) << c.top;
    ASSERT_TRUE(drops[0]->band) << c.top;
    const std::int32_t height = 20 * (c.bottom - c.top);
    EXPECT_EQ(drops[0]->bandRect, (Rect{0, 0, 200, height})) << c.top;
    EXPECT_GE(drops[0]->band->Desc().height, static_cast<std::uint32_t>(height)) << c.top;
    EXPECT_EQ(Run(0.0), S_OK) << c.top;
  }
  // Rows 0..3 of the well were not cleared: their path reaches past it.
  PaintWellRows();
  view.animations.clear();
  ASSERT_EQ(view.StartDropLines(-1, 4, 1, 0.0f, false), S_OK);
  EXPECT_EQ(PixelAt(*view.wellSurface, 5, 5), RowColour(0));
  ASSERT_EQ(view.StartDropLines(0, 21, 0, 0.0f, false), S_OK);
  EXPECT_EQ(PixelAt(*view.wellSurface, 5, 5), RowColour(0));
}

// Row 0 cleared: the top band has no rows. It still takes the time of a
// fall of its distance, then redraws the well (and would bang).
TEST_F(DropLinesViewTest, ABandOfNoRowsStillDeliversTheRedraw) {
  PaintWellRows();
  clock.SetSeconds(0.0);
  ASSERT_EQ(view.StartDropLines(0, 0, 2, 0.0f, true), S_OK);
  ASSERT_EQ(view.animations.size(), 1u);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(PixelAt(*view.wellSurface, 5, 20 * r + 5), 0u) << r;
  EXPECT_EQ(PixelAt(*view.wellSurface, 5, 45), RowColour(2));

  state.well.At(19, 9) = {CellKindOf(PieceKind::S), 3};
  view.ClearBoardDirty();
  EXPECT_EQ(Run(0.0), S_OK);
  EXPECT_EQ(Run(0.1), S_OK);  // e = 0.0
  EXPECT_EQ(Run(0.2), S_OK);  // e = 0.1: 12 of 40
  EXPECT_EQ(view.animations.size(), 1u);
  EXPECT_EQ(Run(0.3), S_OK);  // e = 0.2: 48, arrived
  EXPECT_TRUE(view.animations.empty());
  EXPECT_NE(PixelAt(*view.wellSurface, 190, 390), 0u);  // the model's cell
  EXPECT_EQ(PixelAt(*view.wellSurface, 5, 45), 0u);     // the painted rows are gone
}

TEST_F(DropLinesViewTest, TheBandFallsOnTheBackBuffer) {
  PaintWellRows();
  clock.SetSeconds(0.0);
  ASSERT_EQ(view.StartDropLines(2, 3, 1, 0.0f, false), S_OK);
  EXPECT_EQ(Run(0.0), S_OK);
  EXPECT_EQ(PixelAt(*back, 305, 145), RowColour(2));  // drawn where it lies
  EXPECT_EQ(Run(0.15), S_OK);
  EXPECT_EQ(Run(0.2), S_OK);  // e = 0.15: 27 px, capped at 20
  EXPECT_EQ(PixelAt(*back, 305, 165), RowColour(2));
  EXPECT_EQ(PixelAt(*back, 305, 145), kBackFill);
  EXPECT_TRUE(view.animations.empty());
}

TEST_F(ViewAnimationsTest, FinishAppliesEveryCompletion) {
  state.currentKind = PieceKind::None;
  ASSERT_TRUE(state.SpawnNextPiece());
  clock.SetSeconds(0.0);
  ASSERT_EQ(view.StartQueueGlide(1.0f), S_OK);
  view.pendingStore = true;  // the resumed piece asks for the store
  EXPECT_EQ(view.FinishAnimations(), S_OK);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(state.falling);
  EXPECT_FALSE(view.pendingStore);
  EXPECT_FALSE(state.storeAllowed);  // the store glide ran and was finished too
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);
}

}  // namespace
