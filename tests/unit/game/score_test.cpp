/*
 * Checks how completed rows turn into points and how the piece count raises the fall speed. The
 * score cases write rows as text and note them in completedRows by hand, in place of a landing
 * piece, before ResolveCompletedRows counts and clears them. The speed cases stop a manual clock
 * in the middle of a fall, so that a change of speed can be checked for its effect on the piece's
 * height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"
#include "game/speed_rule.h"
#include "well_text.h"

namespace {

// A plain row counts 1, and four at once count 5. A row crossing squares counts 10 for a pure and
// 5 for a mixed one in place of its plain point, so two plain rows and a mixed one give 1 + 1 + 5
// = 7.
TEST(ScoreTest, PointsForTheRowsOfOneLanding) {
  const char* const plain = "1111111111";
  const struct {
    const char* name;
    std::vector<const char*> rows;  // completed rows, from row 19 upward
    int points;
  } cases[] = {
      {"1 plain row", {plain}, 1},
      {"2 plain rows", {plain, plain}, 2},
      {"3 plain rows", {plain, plain, plain}, 3},
      {"4 plain rows", {plain, plain, plain, plain}, 5},
      {"a row crossing a pure square", {"9999111111"}, 10},
      {"a row crossing a mixed square", {"8888111111"}, 5},
      {"a row crossing a pure and a mixed square", {"9999888811"}, 15},
      {"a row crossing two mixed squares", {"8888888811"}, 10},
      {"the four rows of a pure square",
       {"9999111111", "9999111111", "9999111111", "9999111111"},
       40},
      {"2 plain rows and a row crossing a mixed square", {plain, plain, "8888111111"}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualTickClock clock;
    GameState state{clock};
    state.score = 100;
    const int n = static_cast<int>(c.rows.size());
    for (int i = 0; i < n; ++i) {
      SetRow(state.well, 19 - i, c.rows[i]);
      state.well.completedRows.insert(19 - i);
    }
    // Taking out one row would move this cell from row 10 to row 11; the check for row 19 requires
    // that it falls on through the empty rows.
    SetRow(state.well, 10, "3.........");

    state.ResolveCompletedRows();
    EXPECT_EQ(state.score, 100 + c.points);
    EXPECT_TRUE(state.well.completedRows.empty());
    EXPECT_EQ(RowText(state.well, 19), "3.........");  // the rest fell onto the floor
  }
}

TEST(ScoreTest, NothingCompletedChangesNothing) {
  ManualTickClock clock;
  GameState state{clock};
  state.score = 12;
  SetRow(state.well, 19, "1111111111");  // full but not noted by a placement
  state.ResolveCompletedRows();
  EXPECT_EQ(state.score, 12);
  EXPECT_EQ(RowText(state.well, 19), "1111111111");
}

// The values follow 0.002 + 0.00025 for each full 25 pieces, held at 0.02 from 1800 on: 1799 / 25
// = 71 steps give 0.01975.
TEST(SpeedRuleTest, CandidateRisesEveryTwentyFivePieces) {
  const struct {
    std::uint32_t pieces;
    double speed;
  } cases[] = {{0, 0.002},      {24, 0.002},  {25, 0.00225},      {49, 0.00225},
               {1799, 0.01975}, {1800, 0.02}, {0xFFFFFFFEu, 0.02}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SpeedCandidate(c.pieces), c.speed) << c.pieces;
}

TEST(SpeedRuleTest, SpeedOnlyRisesAndKeepsThePiece) {
  const struct {
    std::uint32_t pieces;
    double fallSpeed;
    bool raised;
    double after;
  } cases[] = {
      {24, 0.002, false, 0.002},   // equal candidate: nothing
      {25, 0.002, true, 0.00225},  // first step up
      {1800, 0.002, true, 0.02},   // counter carried over from earlier games
      {25, 0.01, false, 0.01},     // never falls within a game
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pieces);
    ManualTickClock clock;
    GameState state{clock};
    state.currentKind = PieceKind::T;
    state.paused = false;
    state.falling = true;
    state.speed = 0.002;
    state.y = 3.0;
    state.startTick = 1000;
    clock.now = 1500;
    state.well.nextPieceId = c.pieces;
    double fallSpeed = c.fallSpeed;

    EXPECT_EQ(ApplySpeedRule(state, fallSpeed), c.raised);
    EXPECT_DOUBLE_EQ(fallSpeed, c.after);
    // 3.0 + 0.002 * 500 ticks = 4.0. A rise must store this height and restart at tick 1500: the
    // speed 0.02 counted from tick 1000 would give 13.0.
    EXPECT_DOUBLE_EQ(state.CurrentY(), 4.0);  // no jump either way
    if (c.raised) {
      EXPECT_DOUBLE_EQ(state.speed, c.after);
      EXPECT_EQ(state.startTick, 1500u);
    } else {
      EXPECT_EQ(state.speed, 0.002);
      EXPECT_EQ(state.startTick, 1000u);
    }
  }
}

}  // namespace
