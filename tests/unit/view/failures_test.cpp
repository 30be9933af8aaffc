// What the player sees when something cannot be drawn or made: a play
// frame whose drawing fails is not presented; a landing whose snapshot or
// bands cannot be made still scores and removes its rows, and the screen
// shows the well as it now is; a display-mode change in the middle of a
// line clear and a glide ends them and the game goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "flow_test_support.h"

namespace {

using flow_test::Solid;

constexpr std::uint32_t kBackground = 0x304050;

class FailuresTest : public flow_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    view.backgroundImage = Solid(view, 800, 600, kBackground);
    ASSERT_EQ(view.StartNewGame(), S_OK);
  }

  int CellX(int column) const { return view.boardRect.left + 20 * column + 10; }
  int CellY(int row) const { return view.boardRect.top + 20 * row + 10; }

  void FillRow(std::int32_t row, CellKind kind) {
    for (std::int32_t c = 0; c < WellColumns; ++c) {
      game.well.At(row, c) = {kind, 800u + 10u * static_cast<std::uint32_t>(row) + c};
    }
    game.well.rowChanged[row] = 1;
  }

  // Frames of 10 ms for `ms`.
  void Play(int ms) {
    for (int t = 0; t < ms; t += 10) {
      clock.AdvanceMilliseconds(10);
      view.UpdateFrame();
    }
  }
};

// Each failing step of a play frame ends it before anything is presented;
// once the cause is gone, the next frame is presented again.
TEST_F(FailuresTest, APlayFrameWhoseDrawingFailsPresentsNothing) {
  const struct {
    const char* what;
    std::function<void(CMorvelanView&, GameState&)> breakIt, mendIt;
  } cases[] = {
      {"the background",
       [](CMorvelanView& v, GameState&) {
         v.backgroundImage.reset();
         v.backgroundDirty = true;
       },
       [](CMorvelanView& v, GameState&) {
         v.backgroundImage = Solid(v, 800, 600, kBackground);
         v.backgroundDirty = true;
       }},
      {"the store box",
       [](CMorvelanView& v, GameState& g) {
         g.storeKind = PieceKind::T;
         v.SetDrawnKind(BoxRecord::kStore, PieceKind::None);
         v.blockImages[KindIndex(PieceKind::T)].reset();
       },
       [](CMorvelanView& v, GameState&) {
         v.blockImages[KindIndex(PieceKind::T)] = Solid(v, 20, 20, 0x445566);
         v.SetDrawnKind(BoxRecord::kStore, PieceKind::None);
       }},
      {"a preview box",
       [](CMorvelanView& v, GameState& g) {
         g.previewKinds[1] = PieceKind::S;
         v.SetDrawnKind(1, PieceKind::None);
         v.blockImages[KindIndex(PieceKind::S)].reset();
       },
       [](CMorvelanView& v, GameState&) {
         v.blockImages[KindIndex(PieceKind::S)] = Solid(v, 20, 20, 0x556677);
         v.SetDrawnKind(1, PieceKind::None);
       }},
      {"the well",
       [](CMorvelanView& v, GameState&) {
         v.wellSurface.reset();
         v.MarkBoardDirty();
       },
       [](CMorvelanView& v, GameState&) {
         v.wellSurface = Solid(v, 200, 400, 0);
         v.MarkBoardDirty();
       }},
      {"the pause screen",
       [](CMorvelanView& v, GameState& g) {
         g.paused = true;
         v.pauseImage.reset();
         v.InvalidateView();
       },
       [](CMorvelanView& v, GameState&) {
         v.pauseImage = Solid(v, 100, 100, 0x667788);
         v.InvalidateView();
       }},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(view.StartNewGame(), S_OK);
    ASSERT_EQ(view.UpdateFrame(), S_OK) << c.what;
    c.breakIt(view, game);
    const int shown = FramesShown();
    EXPECT_LT(view.UpdateFrame(), 0) << c.what;
    EXPECT_EQ(FramesShown(), shown) << c.what << ": nothing presented";
    c.mendIt(view, game);
    EXPECT_EQ(view.UpdateFrame(), S_OK) << c.what;
    EXPECT_EQ(FramesShown(), shown + 1) << c.what;
    game.paused = false;
  }
}

// Row 19 is cleared (a plain row, or one through squares) with a cell
// lying on it at column 3. When the snapshot or a band cannot be made the
// clear has no animation, but it is scored and removed all the same, and
// the next frames show the compacted well.
TEST_F(FailuresTest, ALandingWhoseAnimationsCannotBeMadeStillShowsTheWellAsItIs) {
  const struct {
    const char* what;
    bool squareRow;
    int refusedWidth, refusedHeight;  // the surface that cannot be made
    std::int32_t score;
  } cases[] = {
      {"no snapshot", false, 200, 400, 1},
      {"no top band", false, 200, 380, 1},
      {"no band over the faded row", true, 200, 380, 10},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(view.StartNewGame(), S_OK);
    const std::int32_t row = 19;
    const std::int32_t column = 3;
    FillRow(row, c.squareRow ? MixedSquare : CellKindOf(PieceKind::S));
    game.well.At(row - 1, column) = {CellKindOf(PieceKind::T), 5};
    game.well.rowChanged[row - 1] = 1;
    game.well.completedRows.insert(row);
    game.currentKind = PieceKind::None;
    view.RenderWellRows(false);
    // The view makes these with its skin; emptied, it must make them now.
    view.animationSurfaces.Clear();
    view.device->RefuseSurfaces(c.refusedWidth, c.refusedHeight, 1);

    ASSERT_EQ(view.LandPiece(), S_OK) << c.what;
    EXPECT_EQ(game.score, c.score) << c.what;
    EXPECT_EQ(game.well.At(row, column).kind, CellKindOf(PieceKind::T)) << c.what;
    EXPECT_NE(game.currentKind, PieceKind::None) << c.what;
    Play(1100);  // past a fade's second, short of the 1.4 s of a delayed glide
    EXPECT_TRUE(game.falling) << c.what << ": the next piece came in without waiting";
    EXPECT_EQ(Shown(CellX(column), CellY(row)), 0x639CBBu) << c.what << ": the cell, moved down";
    EXPECT_EQ(Shown(CellX(column), CellY(row - 1)), kBackground) << c.what << ": not left behind";
    EXPECT_EQ(Shown(CellX(9), CellY(row)), kBackground) << c.what << ": the cleared row is gone";
  }
}

// Mid-way through a line clear (bands, explosions) and a store glide the
// display goes full screen and back: the animations end at once with what
// they were to do at their end, and the game plays on on the new images.
TEST_F(FailuresTest, ADisplayModeChangeEndsTheRunningAnimations) {
  for (std::int32_t r = 17; r < WellRows; ++r) FillRow(r, CellKindOf(PieceKind::Z));
  game.well.At(16, 5) = {CellKindOf(PieceKind::T), 6};
  for (std::int32_t r = 17; r < WellRows; ++r) game.well.completedRows.insert(r);
  game.currentKind = PieceKind::None;
  view.RenderWellRows(false);
  ASSERT_EQ(view.LandPiece(), S_OK);
  Play(100);
  ASSERT_FALSE(view.animations.empty());
  ASSERT_FALSE(game.falling);

  ASSERT_EQ(view.InitFullScreen(32), S_OK);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(game.falling) << "the glide that held the piece has let it go";
  view.backgroundImage = Solid(view, 800, 600, kBackground);
  view.backgroundDirty = true;
  EXPECT_EQ(view.UpdateFrame(), S_OK);

  game.storeAllowed = true;
  ASSERT_EQ(view.RequestStore(), S_OK);
  view.UpdateFrame();
  ASSERT_EQ(view.animations.size(), 2u);
  ASSERT_EQ(view.InitWindowed(), S_OK);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(game.falling);
  view.backgroundImage = Solid(view, 800, 600, kBackground);
  view.backgroundDirty = true;
  EXPECT_EQ(view.UpdateFrame(), S_OK);
  EXPECT_EQ(Shown(CellX(5), CellY(19)), 0x639CBBu) << "the cell above the cleared rows";
  for (std::int32_t r = 16; r < 19; ++r) EXPECT_EQ(Shown(CellX(0), CellY(r)), kBackground) << r;
}

}  // namespace
