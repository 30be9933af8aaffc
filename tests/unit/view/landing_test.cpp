#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "flow_test_support.h"
#include "game/well_result.h"
#include "view/drop_lines_animation.h"
#include "view/line_explosion_animation.h"
#include "view/line_fade_animation.h"
#include "view/move_piece_animation.h"

namespace {

using test_support::PixelAt;

// What one animation of the list is, in a form a table can compare.
struct Scheduled {
  char what;           // 'D' drop, 'E' explosion, 'F' fade, 'M' glide
  std::int32_t row;    // first row (screen strip) it covers; -1 for glides
  std::int32_t rows;   // band height in rows (drops)
  std::uint32_t drop;  // band distance in pixels (drops)
  double start;        // start time relative to the landing
  std::uint32_t actions;
  bool operator==(const Scheduled&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scheduled& s) {
  return out << s.what << " row " << s.row << " rows " << s.rows << " drop " << s.drop << " at "
             << s.start << " actions " << s.actions;
}

class LandingTest : public flow_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_EQ(view.StartNewGame(), S_OK);
    game.well.nextPieceId = 500;
    t0 = GameTimer(TimerNow);
  }

  // Fills `row` with cells of `kind` (each its own piece) except `holes`.
  void FillRow(std::int32_t row, CellKind kind, std::initializer_list<std::int32_t> holes = {}) {
    for (std::int32_t c = 0; c < WellColumns; ++c) {
      bool hole = false;
      for (std::int32_t h : holes) hole |= h == c;
      game.well.At(row, c) = hole ? WellCell{} : WellCell{kind, 1000u + 10u * row + c};
    }
    game.well.rowChanged[row] = 1;
  }

  // Rows full already and noted as completed, with no piece in play: the
  // landing step then only resolves them.
  void CompletedWithoutPiece(std::initializer_list<std::int32_t> rows) {
    for (std::int32_t r : rows) game.well.completedRows.insert(r);
    game.currentKind = PieceKind::None;
    view.RenderWellRows(false);
  }

  // A vertical line in well column 0 resting with its top at `row`.
  void LineRestingAt(std::int32_t row) {
    game.currentKind = PieceKind::Line;
    game.rotation = 1;
    game.column = -1;
    game.y = row;
    game.falling = false;
    view.RenderWellRows(false);
    ASSERT_EQ(game.LandingRow(), row);
  }

  std::vector<Scheduled> List() const {
    std::vector<Scheduled> out;
    const auto rowOf = [&](std::int32_t top) { return (top - view.boardRect.top) / 20; };
    for (const auto& a : view.animations) {
      Scheduled s{'?', -1, 0, 0, a->startTime - t0, a->completionActions};
      if (auto* d = dynamic_cast<DropLinesAnimation*>(a.get())) {
        s = {'D',     rowOf(d->rect.top), (d->rect.bottom - d->rect.top) / 20, d->distance,
             s.start, s.actions};
      } else if (auto* e = dynamic_cast<LineExplosionAnimation*>(a.get())) {
        s.what = 'E';
        s.row = rowOf(e->rect.top);
      } else if (auto* f = dynamic_cast<LineFadeAnimation*>(a.get())) {
        s.what = 'F';
        s.row = rowOf(f->rect.top);
      } else if (dynamic_cast<MovePieceAnimation*>(a.get())) {
        s.what = 'M';
      }
      // Delays are single-precision: compare to the millisecond.
      s.start = std::round(s.start * 1000) / 1000;
      out.push_back(s);
    }
    return out;
  }

  static std::vector<Scheduled> Glides(double start) {
    return {{'M', -1, 0, 0, start, 1}, {'M', -1, 0, 0, start, 2}, {'M', -1, 0, 0, start, 36}};
  }

  template <typename T>
  T* Nth(std::size_t n) const {
    auto it = view.animations.begin();
    std::advance(it, n);
    return dynamic_cast<T*>(it->get());
  }

  double t0 = 0.0;
};

TEST_F(LandingTest, LandingWithoutRowsPlacesShowsSpawnsAndStillRaisesTheSpeed) {
  FillRow(19, 3, {5});
  LineRestingAt(15);
  game.well.nextPieceId = 24;  // the placement makes it 25: the first step up
  const PieceKind next = game.previewKinds[0];
  const int frames = FramesShown();

  ASSERT_EQ(view.LandPiece(), S_OK);

  EXPECT_EQ(game.well.At(15, 0).kind, CellKindOf(PieceKind::Line));
  EXPECT_EQ(game.well.At(18, 0).kind, CellKindOf(PieceKind::Line));
  EXPECT_EQ(FramesShown(), frames + 1);  // the placed piece was shown at once
  EXPECT_TRUE(view.BoardDirty());
  EXPECT_EQ(view.lockTick, 0u);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.currentKind, next);
  EXPECT_FALSE(game.falling);  // held until the glide in has ended
  EXPECT_EQ(List(), Glides(0.0));
  EXPECT_DOUBLE_EQ(view.fallSpeed, 0.00225);
  EXPECT_DOUBLE_EQ(game.speed, 0.00225);
}

TEST_F(LandingTest, PlainRowsExplodeLowestFirstAndTheBandsAboveFollow) {
  FillRow(16, 3, {0});
  FillRow(17, 4, {0, 5});
  FillRow(18, 3, {0});
  FillRow(19, 6, {1});
  LineRestingAt(15);
  // The explosion's picture of row 18 comes from before the model changed.
  const std::uint32_t row18Fill = 0xFFFF7A;

  ASSERT_EQ(view.LandPiece(), S_OK);

  std::vector<Scheduled> expected = {
      {'D', 19, 1, 0, 0.15, 0},    // under the lowest cleared row: does not move
      {'D', 17, 1, 20, 0.15, 0},   // between the two
      {'D', 0, 16, 40, 0.15, 16},  // the top band brings the full redraw
      {'E', 18, 0, 0, 0.0, 0},    {'E', 16, 0, 0, 0.1, 0},
  };
  for (const Scheduled& g : Glides(0.0)) expected.push_back(g);
  EXPECT_EQ(List(), expected);

  EXPECT_EQ(Nth<DropLinesAnimation>(2)->endSound, view.bangSound.get());
  EXPECT_EQ(Nth<DropLinesAnimation>(0)->endSound, nullptr);
  auto* lowest = Nth<LineExplosionAnimation>(3);
  EXPECT_EQ(lowest->startSound, view.tumbleSound.get());
  EXPECT_EQ(PixelAt(*lowest->band, 20 * 3 + 10, 10), row18Fill);
  EXPECT_EQ(game.score, 2);
  EXPECT_EQ(game.well.rowChanged, (std::array<std::uint8_t, WellRows>{}));
  // Rows 15, 17 and 19 are what is left, at the bottom.
  EXPECT_EQ(game.well.At(19, 0).kind, 6);
  EXPECT_EQ(game.well.At(18, 0).kind, CellKindOf(PieceKind::Line));
  EXPECT_EQ(game.well.At(17, 0).kind, CellKindOf(PieceKind::Line));
  EXPECT_EQ(game.well.At(16, 0).kind, EmptyCell);
}

// Each exploding row breaks up from its own picture: in its first frame
// its cells lie exactly where the row was, as the well showed it before
// the landing. Rows of different contents, with and without fading square
// rows beside them (then the rows are cut from a snapshot of the well).
TEST_F(LandingTest, EachExplosionStartsAsItsOwnRow) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, CellKind>> rows;
  } cases[] = {
      {"plain rows", {{16, 1}, {17, 2}, {18, 3}, {19, 4}}},
      {"plain rows beside a square row", {{12, MixedSquare}, {17, 2}, {18, 6}, {19, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.animations.clear();
    game.well = Well{};
    game.well.nextPieceId = 500;
    std::map<std::int32_t, std::vector<std::uint32_t>> before;  // the plain rows as drawn
    for (const auto& [row, kind] : c.rows) {
      FillRow(row, kind);
      // Each cell a colour of its own, so that no two rows look alike.
      game.well.At(row, row % WellColumns) = {static_cast<CellKind>(1 + row % 7), 1u};
    }
    game.currentKind = PieceKind::None;
    view.RenderWellRows(true);
    for (const auto& [row, kind] : c.rows) {
      game.well.completedRows.insert(row);
      if (kind >= MixedSquare) continue;
      std::vector<std::uint32_t>& strip = before[row];
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) strip.push_back(PixelAt(*view.wellSurface, x, 20 * row + y));
      }
    }
    ASSERT_EQ(view.LandPiece(), S_OK);

    std::vector<LineExplosionAnimation*> explosions;
    for (const auto& a : view.animations) {
      if (auto* e = dynamic_cast<LineExplosionAnimation*>(a.get())) explosions.push_back(e);
    }
    ASSERT_EQ(explosions.size(), before.size());
    std::set<std::int32_t> seen;
    for (LineExplosionAnimation* e : explosions) {
      while (GameTimer(TimerNow) < e->startTime) clock.AdvanceMicroseconds(500);
      ASSERT_EQ(view.RunAnimations(view.back.get()), S_OK);
      ASSERT_TRUE(e->started);
      const std::int32_t row = (e->rect.top - view.boardRect.top) / 20;
      seen.insert(row);
      const std::vector<std::uint32_t>& strip = before[row];
      int wrong = 0;
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) {
          wrong += PixelAt(*view.back, e->rect.left + x, e->rect.top + y) !=
                   strip[static_cast<std::size_t>(y * 200 + x)];
        }
      }
      EXPECT_EQ(wrong, 0) << "row " << row << " in its first frame";
    }
    EXPECT_EQ(seen.size(), before.size()) << "one explosion a row";
  }
}

TEST_F(LandingTest, BandsAreFormedOnlyWhereRowsStay) {
  struct Case {
    std::vector<std::int32_t> rows;
    std::vector<Scheduled> bands;
  } cases[] = {
      {{18, 19}, {{'D', 0, 18, 40, 0.15, 16}}},
      {{0, 5}, {{'D', 6, 14, 0, 0.15, 0}, {'D', 1, 4, 20, 0.15, 0}, {'D', 0, 0, 40, 0.15, 16}}},
      {{0, 1}, {{'D', 2, 18, 0, 0.15, 0}, {'D', 0, 0, 40, 0.15, 16}}},
  };
  for (const Case& c : cases) {
    view.animations.clear();
    std::set<std::int32_t> rows(c.rows.begin(), c.rows.end());
    ASSERT_EQ(view.ScheduleDropBands(rows, 0.15f), S_OK);
    EXPECT_EQ(List(), c.bands) << "rows " << c.rows.front() << ", " << c.rows.back();
  }
}

TEST_F(LandingTest, TheBandsOfTwoClearsAtOnceComeFromThePool) {
  // Five bands of one row and of three and four rows; one band of sixteen
  // and of nineteen rows; four of four rows.
  const std::set<std::int32_t> clears[] = {{3, 8, 13, 18}, {0, 1, 2, 3}, {19}, {4, 9, 14, 19}};
  for (const auto& rows : clears) {
    view.animations.clear();
    const std::size_t idle = view.animationSurfaces.Idle();
    ASSERT_EQ(view.ScheduleDropBands(rows, 0.15f), S_OK);
    ASSERT_EQ(view.ScheduleDropBands(rows, 0.15f), S_OK);
    std::size_t bands = 0;
    for (const auto& a : view.animations) {
      if (auto* d = dynamic_cast<DropLinesAnimation*>(a.get()); d && d->band) ++bands;
    }
    EXPECT_EQ(idle - view.animationSurfaces.Idle(), bands)
        << "none made while the game runs; rows from " << *rows.begin();
  }
}

TEST_F(LandingTest, SquareRowsFadeFirstAndDelayEverythingElseByASecond) {
  FillRow(12, MixedSquare, {});
  FillRow(19, 2, {});
  FillRow(13, 5, {3});
  CompletedWithoutPiece({12, 19});

  ASSERT_EQ(view.LandPiece(), S_OK);

  std::vector<Scheduled> expected = {
      {'F', 12, 0, 0, 0.0, 0},   {'D', 13, 7, 0, 1.0, 0},     // bands from the faded row alone
      {'D', 0, 12, 20, 1.0, 16}, {'D', 0, 19, 20, 1.15, 16},  // bands from the exploding row alone
      {'E', 19, 0, 0, 1.0, 0},
  };
  for (const Scheduled& g : Glides(1.0)) expected.push_back(g);
  EXPECT_EQ(List(), expected);

  auto* fade = Nth<LineFadeAnimation>(0);
  EXPECT_EQ(fade->startSound, view.fadeSound.get());
  // The fading strip is the background under the row.
  const Rect& board = view.boardRect;
  EXPECT_EQ(PixelAt(*fade->band, 10, 10),
            PixelAt(*view.backgroundImage, board.left + 10, board.top + 12 * 20 + 10));
  EXPECT_EQ(game.score, 5 + 5 + 1);  // two crossings of mixed squares and a plain row
}

TEST_F(LandingTest, APieceStickingOutAboveTheWellIsRefusedAndNothingChanges) {
  TOverTheStack();
  game.y = -3.0;
  game.falling = false;
  ASSERT_EQ(game.LandingRow(), -2);
  const Well before = game.well;
  const PieceKind previews0 = game.previewKinds[0];

  EXPECT_EQ(view.LandPiece(), E_ABOVE_WELL);
  EXPECT_EQ(game.well, before);
  EXPECT_EQ(game.currentKind, PieceKind::T);
  EXPECT_EQ(game.previewKinds[0], previews0);
  EXPECT_TRUE(view.animations.empty());

  // One row lower the same piece fits.
  for (std::int32_t c = 4; c <= 6; ++c) game.well.At(1, c) = {};
  for (std::int32_t c = 4; c <= 6; ++c) game.well.At(2, c) = {1, 7};
  ASSERT_EQ(game.LandingRow(), -1);
  EXPECT_EQ(view.LandPiece(), S_OK);
  EXPECT_EQ(game.well.At(0, 5).kind, CellKindOf(PieceKind::T));
}

TEST_F(LandingTest, WithoutASnapshotOrABackSurfaceOnlyTheAnimationsAreLost) {
  FillRow(19, 2, {});
  CompletedWithoutPiece({19});
  view.back.reset();

  ASSERT_EQ(view.LandPiece(), S_OK);
  EXPECT_EQ(game.score, 1);
  EXPECT_TRUE(game.well.completedRows.empty());
  EXPECT_NE(game.currentKind, PieceKind::None);
  for (const Scheduled& s : List()) EXPECT_EQ(s.what, 'M') << s;

  EXPECT_EQ(view.ScheduleRowFades({}), 1);
  EXPECT_EQ(view.ScheduleRowFades({3}), E_POINTER);
  EXPECT_EQ(view.ScheduleRowExplosions({}, nullptr, 0.0f), S_OK);
  EXPECT_EQ(view.ScheduleRowExplosions({3}, nullptr, 0.0f), E_POINTER);
}

}  // namespace
