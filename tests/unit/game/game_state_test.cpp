/*
 * Checks the rules of the falling piece against a clock set by hand: dealing, storing, falling,
 * moving, turning and landing. Height is worked out on demand from y, speed and the ticks since
 * startTick, so a change of speed has to fix y and restart startTick. The tests set the state's
 * fields directly, act, and compare fields and return codes. Expected random kinds are found by
 * drawing with a seed and then seeding the same value again.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "well_text.h"

namespace {

class GameStateTest : public testing::Test {
 protected:
  // A piece in play that stands still, so CurrentY() is exactly `atY`.
  void PutPiece(PieceKind kind, int atColumn, double atY, int atRotation = 0) {
    state.currentKind = kind;
    state.column = atColumn;
    state.y = atY;
    state.rotation = atRotation;
    state.paused = false;
    state.falling = true;
    state.speed = 0.0;
  }

  // Declared before the state, which is built on it and reads now through it, so setting now moves
  // the time.
  ManualTickClock clock;
  GameState state{clock};
};

TEST_F(GameStateTest, ConstructionGivesAnIdleState) {
  EXPECT_FALSE(state.running);
  EXPECT_TRUE(state.paused);
  EXPECT_FALSE(state.falling);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.currentKind, PieceKind::None);
  EXPECT_EQ(state.storeKind, PieceKind::None);
  EXPECT_EQ(state.speed, 0.0);
  EXPECT_EQ(state.well.nextPieceId, 1u);
}

TEST_F(GameStateTest, RandomKindsCoverOneToSevenAndNothingElse) {
  // A fixed seed makes the spread repeatable.
  state.draw.Seed(12345);
  std::array<int, PieceKindCount> seen{};
  for (int i = 0; i < 7000; ++i) {
    const int kind = KindIndex(state.DrawRandomKind());
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 7);
    ++seen[kind];
  }
  // An even share would be 7000 / 7 = 1000 of each kind; 700 leaves room for chance.
  for (int kind = 1; kind <= 7; ++kind) EXPECT_GT(seen[kind], 700) << kind;
}

TEST_F(GameStateTest, NewGameDealsStoreThenPieceThenPreviews) {
  state.draw.Seed(99);
  std::vector<PieceKind> expected;
  // Five draws cover a whole deal: one for the store, one for the piece and three previews.
  for (int i = 0; i < 5; ++i) expected.push_back(state.DrawRandomKind());

  // Leftovers of an earlier game, set to values a fresh state would not have, so that what NewGame
  // resets can be told from what it leaves.
  SetRow(state.well, 19, "1111111111");
  state.well.nextPieceId = 77;
  state.well.rowChanged[4] = 1;
  state.well.completedRows = {19};
  state.startTick = 1234;
  state.score = 50;
  state.column = 8;
  state.rotation = 2;
  state.storeAllowed = false;

  state.draw.Seed(99);
  state.NewGame();
  EXPECT_EQ(state.storeKind, expected[0]);
  EXPECT_EQ(state.currentKind, expected[1]);
  EXPECT_EQ(state.previewKinds, (std::array{expected[2], expected[3], expected[4]}));
  EXPECT_EQ(RowText(state.well, 19), "..........");
  EXPECT_TRUE(state.storeAllowed);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.column, 3);
  EXPECT_EQ(state.rotation, 0);
  EXPECT_EQ(state.y, -3.0);
  EXPECT_EQ(state.speed, InitialFallSpeed);
  EXPECT_TRUE(state.falling);
  EXPECT_TRUE(state.running);
  // Left as they were.
  EXPECT_TRUE(state.paused);
  EXPECT_EQ(state.well.nextPieceId, 77u);
  EXPECT_EQ(state.well.rowChanged[4], 1);
  EXPECT_EQ(state.well.completedRows, (std::set<std::int32_t>{19}));
  EXPECT_EQ(state.startTick, 1234u);
}

TEST_F(GameStateTest, SpawnTakesTheFirstPreview) {
  state.previewKinds = {PieceKind::Left, PieceKind::Z, PieceKind::S};
  state.currentKind = PieceKind::T;
  // A piece is still in play, so the spawn is refused and the previews do not move up.
  EXPECT_FALSE(state.SpawnNextPiece());
  EXPECT_EQ(state.previewKinds, (std::array{PieceKind::Left, PieceKind::Z, PieceKind::S}));
  EXPECT_EQ(state.currentKind, PieceKind::T);

  state.draw.Seed(5);
  // Finds out which kind seed 5 gives first; after seeding again, the spawn draws that same kind
  // for the freed last preview.
  const PieceKind drawn = state.DrawRandomKind();
  state.draw.Seed(5);
  state.currentKind = PieceKind::None;
  state.column = 7;
  state.rotation = 3;
  state.y = 12.5;
  state.falling = false;
  state.speed = 0.01;
  clock.now = 4000;
  EXPECT_TRUE(state.SpawnNextPiece());
  EXPECT_EQ(state.currentKind, PieceKind::Left);
  EXPECT_EQ(state.previewKinds, (std::array{PieceKind::Z, PieceKind::S, drawn}));
  EXPECT_EQ(state.column, 3);
  EXPECT_EQ(state.rotation, 0);
  EXPECT_EQ(state.y, -3.0);
  EXPECT_EQ(state.startTick, 4000u);
  EXPECT_TRUE(state.storeAllowed);
  EXPECT_FALSE(state.falling);  // the glide lets it fall
  EXPECT_EQ(state.speed, 0.01);
}

TEST_F(GameStateTest, StoreOncePerSpawnedPiece) {
  state.draw.Seed(3);
  state.NewGame();
  const PieceKind stored = state.storeKind;
  const PieceKind first = state.currentKind;
  ASSERT_NE(stored, PieceKind::None);

  state.column = 6;
  state.rotation = 1;
  state.y = 8.0;
  clock.now = 900;
  EXPECT_TRUE(state.SwapStore());
  EXPECT_EQ(state.currentKind, stored);
  EXPECT_EQ(state.storeKind, first);
  EXPECT_EQ(state.column, 3);
  EXPECT_EQ(state.rotation, 0);
  EXPECT_EQ(state.y, -3.0);
  EXPECT_EQ(state.startTick, 900u);
  EXPECT_FALSE(state.storeAllowed);

  // The swap used up the store for this piece, so a second one changes nothing.
  EXPECT_FALSE(state.SwapStore());
  EXPECT_EQ(state.currentKind, stored);

  // An empty current kind is what lets the next piece spawn, and the spawn allows the store again.
  state.currentKind = PieceKind::None;  // landed
  ASSERT_TRUE(state.SpawnNextPiece());
  EXPECT_TRUE(state.SwapStore());
  EXPECT_EQ(state.currentKind, first);
}

TEST_F(GameStateTest, CurrentYFollowsTheTickCount) {
  struct Case {
    const char* name;
    std::uint32_t startTick, now;
    bool paused, falling;
    double expected;
  };
  // At 0.002 rows a millisecond, 500 ms add 1.0. Across the wrap, 0xFFFFFF00 to 256 is 512 ms in
  // unsigned arithmetic and adds 1.024. A paused or resting piece stays at y whatever the clock
  // says.
  const Case cases[] = {
      {"500 ms at 0.002", 1000, 1500, false, true, 5.0 + 1.0},
      {"across the tick wrap", 0xFFFFFF00u, 256, false, true, 5.0 + 1.024},
      {"paused", 1000, 1500, true, true, 5.0},
      {"resting", 1000, 1500, false, false, 5.0},
  };
  for (const Case& c : cases) {
    state.y = 5.0;
    state.speed = 0.002;
    state.startTick = c.startTick;
    clock.now = c.now;
    state.paused = c.paused;
    state.falling = c.falling;
    EXPECT_DOUBLE_EQ(state.CurrentY(), c.expected) << c.name;
  }
}

TEST_F(GameStateTest, FreezeAndSetSpeedFixThePosition) {
  state.paused = false;
  state.falling = true;
  state.y = 2.0;
  state.speed = 0.002;
  state.startTick = 100;
  clock.now = 600;
  // Without a piece there is nothing to freeze, and falling stays set; SetSpeed below works all
  // the same.
  EXPECT_FALSE(state.Freeze());  // no piece
  EXPECT_TRUE(state.falling);

  // Returns the old speed and settles the fall so far: 500 ms at 0.002 bring y from 2.0 to 3.0.
  // The new speed counts from tick 600 only, so 250 ms at 0.004 then give 4.0. Without the
  // restart, the earlier time would be counted again at the new speed.
  EXPECT_EQ(state.SetSpeed(0.004), 0.002);
  EXPECT_DOUBLE_EQ(state.y, 3.0);
  EXPECT_EQ(state.startTick, 600u);
  clock.now = 850;
  EXPECT_DOUBLE_EQ(state.CurrentY(), 4.0);

  state.currentKind = PieceKind::T;
  EXPECT_TRUE(state.Freeze());
  EXPECT_FALSE(state.falling);
  EXPECT_DOUBLE_EQ(state.y, 4.0);
  clock.now = 5000;
  EXPECT_DOUBLE_EQ(state.CurrentY(), 4.0);
}

// Each move tests one whole row made from y its own way; an obstacle just
// under one candidate row tells them apart.
TEST_F(GameStateTest, RowsThatMovesAndTurnsTest) {
  // Side moves: a block at column 3 moves to cells in columns 5..6, rows
  // test + 1 .. test + 2. Turns: a flat line at column 3 stands up in well
  // column 4, rows test .. test + 3.
  const struct {
    const char* name;
    double y;
    bool falling;
    bool turn;
    int obstacleRow, obstacleColumn;
    HRESULT expected;
  } cases[] = {
      {"move at 4.3 tests row 5, not 4", 4.3, true, false, 7, 6, E_CELL_OCCUPIED},
      {"move at 4.3 tests row 5, not 6", 4.3, true, false, 8, 6, 1},
      {"resting move at 4.3 tests row 4", 4.3, false, false, 7, 6, 1},
      {"resting move at 4.3 tests row 4 (obstacle)", 4.3, false, false, 6, 6, E_CELL_OCCUPIED},
      {"turn at 4.3 tests row 4, not 5", 4.3, true, true, 8, 4, 1},
      {"turn at 4.3 tests row 4", 4.3, true, true, 7, 4, E_CELL_OCCUPIED},
      {"move at -2.5 tests row -2, not -3", -2.5, true, false, 0, 6, E_CELL_OCCUPIED},
      {"move at -2.5 tests row -2, not -1", -2.5, true, false, 1, 6, 1},
      {"turn at -2.5 tests row -2, not -3", -2.5, true, true, 1, 4, E_CELL_OCCUPIED},
      {"turn at -2.5 tests row -2, not -1", -2.5, true, true, 2, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.well = Well{};
    state.well.At(c.obstacleRow, c.obstacleColumn) = {2, 9};
    if (c.turn) {
      PutPiece(PieceKind::Line, 3, c.y, 0);
      EXPECT_EQ(state.RotatePiece(false), c.expected);
      EXPECT_EQ(state.rotation, c.expected == 1 ? 1 : 0);
    } else {
      PutPiece(PieceKind::Block, 3, c.y);
      state.falling = c.falling;
      EXPECT_EQ(state.ShiftPiece(ShiftRight, 1.0), c.expected);
      EXPECT_EQ(state.column, c.expected == 1 ? 4 : 3);
    }
    // The rounded row serves the test only; y keeps its fraction whether the move succeeds or not.
    EXPECT_EQ(state.y, c.y);
  }
}

TEST_F(GameStateTest, SideMovesAcceptAboveTheWellAndRefuseWalls) {
  PutPiece(PieceKind::T, 3, -3.0);
  clock.now = 70;
  state.startTick = 10;
  // Above the top row there is nothing to hit, so a piece at -3 may move sideways.
  EXPECT_EQ(state.ShiftPiece(ShiftLeft, 1.0), 1);
  EXPECT_EQ(state.column, 2);
  EXPECT_EQ(state.startTick, 10u);  // the fall is undisturbed

  // The piece's column is that of its box, so it can be negative while all its cells are inside
  // the well.
  PutPiece(PieceKind::T, -1, 5.0);  // leftmost cell in column 0
  EXPECT_EQ(state.ShiftPiece(ShiftLeft, 1.0), E_LEFT_OF_WELL);
  EXPECT_EQ(state.column, -1);
  EXPECT_EQ(state.ShiftPiece(static_cast<ShiftDirection>(5), 1.0), E_INVALIDARG);
  EXPECT_EQ(state.ShiftPiece(static_cast<ShiftDirection>(0), 1.0), E_INVALIDARG);
  EXPECT_EQ(state.column, -1);
}

TEST_F(GameStateTest, LandingRowUsesTheCeilingOfY) {
  // Cell above the block's lowest cell when y is rounded up (row 7), under it
  // when y is cut down (row 6): an overhang the block has slid under.
  state.well.At(6, 4) = {3, 9};
  PutPiece(PieceKind::Block, 3, 4.3);
  // At row 17 the block's lower cells are in row 17 + 2 = 19, the bottom one.
  EXPECT_EQ(state.LandingRow(), 17);

  state.well = Well{};
  EXPECT_EQ(state.LandingRow(), 17);
  state.currentKind = PieceKind::None;
  // With no piece the answer is 20, one past the bottom row.
  EXPECT_EQ(state.LandingRow(), 20);

  // A high stack puts the resting place above the well.
  for (int r = 0; r < WellRows; ++r) state.well.At(r, 5) = {1, 1};
  PutPiece(PieceKind::T, 3, -3.0);
  // The stack reaches row 0, so the piece cannot sink from where it starts and the answer is a
  // negative row.
  EXPECT_EQ(state.LandingRow(), -3);
}

TEST_F(GameStateTest, DropsStopOnTheLandingRow) {
  PutPiece(PieceKind::Block, 3, 16.6);
  clock.now = 300;
  // One row down from 16.6 would be 17.6, past the landing row, so y stops at 17.0. The restart of
  // startTick keeps the time already fallen from being added to the new y.
  EXPECT_EQ(state.ShiftPiece(ShiftDown, 1.0), 1);
  EXPECT_EQ(state.y, 17.0);
  EXPECT_EQ(state.startTick, 300u);

  PutPiece(PieceKind::Block, 3, 4.3);
  EXPECT_EQ(state.ShiftPiece(ShiftDown, 1.0), 1);
  EXPECT_DOUBLE_EQ(state.y, 5.3);

  state.well.At(12, 5) = {2, 9};
  clock.now = 400;
  EXPECT_EQ(state.ShiftPiece(ShiftDrop), 1);
  // The obstacle in row 12 holds the block's lower cells in row 11, and 11 - 2 = 9.
  EXPECT_EQ(state.y, 9.0);
  EXPECT_EQ(state.startTick, 400u);
  EXPECT_TRUE(state.well.completedRows.empty());
  EXPECT_EQ(RowText(state.well, 10), "..........");  // not placed yet
}

TEST_F(GameStateTest, TurnsKickOneColumnOffTheWalls) {
  // An upright line's cells are in box column 1.
  const struct {
    const char* name;
    int lineColumn;  // well column of the upright line
    std::vector<int> occupiedInRow7;
    HRESULT expected;
    int column;
  } cases[] = {
      {"column 0 kicks right", 0, {}, 0, 0},
      {"column 8 kicks left", 8, {}, 1, 6},
      {"column 9 cannot turn", 9, {}, E_RIGHT_OF_WELL, 8},
      {"kick blocked by the stack", 0, {3}, E_LEFT_OF_WELL, -1},
      {"no kick away from the stack", 4, {6}, E_CELL_OCCUPIED, 3},
      {"free turn in place", 4, {}, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.well = Well{};
    for (int column : c.occupiedInRow7) state.well.At(7, column) = {2, 9};
    PutPiece(PieceKind::Line, c.lineColumn - 1, 5.0, 1);
    EXPECT_EQ(state.RotatePiece(false), c.expected);
    EXPECT_EQ(state.column, c.column);
    // Both 0 and 1 are successes, so the sign decides whether the turn was made.
    EXPECT_EQ(state.rotation, c.expected >= 0 ? 2 : 1);
  }
}

TEST_F(GameStateTest, TurnDirections) {
  PutPiece(PieceKind::T, 3, 5.0);
  EXPECT_EQ(state.RotatePiece(true), 1);
  // Turning with true steps the rotation down, from 0 round to 3; the two turns with false step
  // up, from 3 through 0 to 1.
  EXPECT_EQ(state.rotation, 3);
  EXPECT_EQ(state.RotatePiece(false), 1);
  EXPECT_EQ(state.RotatePiece(false), 1);
  EXPECT_EQ(state.rotation, 1);
}

}  // namespace
