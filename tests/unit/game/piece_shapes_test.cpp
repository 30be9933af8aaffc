/*
 * Checks the piece shape table against entries written out by hand, and then against facts worked
 * out again from the cells. CellsOf turns a 4 x 4 box into a coordinate list, which the other
 * helpers turn and move to a common corner, so that two orientations can be compared whatever
 * their place in the box.
 */
#include "game/piece_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

// The box is stored row by row, so index 6 is column 2, row 1.
Cells CellsOf(const PieceShape& shape) {
  Cells cells;
  for (int i = 0; i < 16; ++i) {
    if (shape.cells[i] != 0) cells.emplace_back(i % 4, i / 4);
  }
  return cells;
}

// Moves the smallest column and row to 0 and sorts, since a turn changes both the place in the box
// and the order of the list.
Cells Normalised(Cells cells) {
  int minX = 99, minY = 99;
  for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
  for (auto& [x, y] : cells) x -= minX, y -= minY;
  std::sort(cells.begin(), cells.end());
  return cells;
}

// A quarter turn counterclockwise on a screen whose rows grow downward.
Cells TurnedCounterclockwise(const Cells& cells) {
  Cells turned;
  for (auto [x, y] : cells) turned.emplace_back(y, -x);
  return Normalised(turned);
}

TEST(PieceShapesTest, DocumentedEntries) {
  struct Case {
    PieceKind kind;
    int rotation;
    std::array<std::uint8_t, 4> lowest;
    ShapeBounds bounds;
  };
  // A lowest value of 4 marks a box column without cells, and bounds are left, top, width and
  // height. Left at rotation 0 therefore fills columns 1 to 3 and rows 1 to 2.
  const Case cases[] = {
      {PieceKind::None, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {PieceKind::None, 3, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {PieceKind::Left, 0, {4, 1, 1, 2}, {1, 1, 3, 2}},
      {PieceKind::Line, 0, {2, 2, 2, 2}, {0, 2, 4, 1}},
      {PieceKind::Line, 1, {4, 3, 4, 4}, {1, 0, 1, 4}},
      {PieceKind::Line, 3, {4, 3, 4, 4}, {1, 0, 1, 4}},
      {PieceKind::Block, 2, {4, 2, 2, 4}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << KindIndex(c.kind) << " rotation " << c.rotation);
    const PieceShape& shape = ShapeOf(c.kind, c.rotation);
    EXPECT_EQ(shape.lowest, c.lowest);
    EXPECT_EQ(shape.bounds, c.bounds);
  }
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(CellsOf(ShapeOf(PieceKind::None, r)).empty());
}

TEST(PieceShapesTest, OrientationsRepeatWhereTheShapeIsSymmetric) {
  for (PieceKind kind : {PieceKind::Line, PieceKind::Z, PieceKind::S}) {
    EXPECT_EQ(ShapeOf(kind, 0).cells, ShapeOf(kind, 2).cells);
    EXPECT_EQ(ShapeOf(kind, 1).cells, ShapeOf(kind, 3).cells);
  }
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(ShapeOf(PieceKind::Block, r).cells, ShapeOf(PieceKind::Block, 0).cells);
  }
}

// Derives every entry's facts from its cells by other means than the table
// builder, and checks that each next rotation is a counterclockwise turn.
TEST(PieceShapesTest, EveryEntryIsConsistent) {
  for (int k = 1; k < PieceKindCount; ++k) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(testing::Message() << "kind " << k << " rotation " << r);
      const PieceShape& shape = PieceShapes[k][r];
      const Cells cells = CellsOf(shape);
      // Ends the test on a wrong count, because the iterators below are dereferenced and need a
      // list that is not empty.
      ASSERT_EQ(cells.size(), 4u);

      const auto [minX, maxX] = std::minmax_element(
          cells.begin(), cells.end(), [](auto a, auto b) { return a.first < b.first; });
      const auto [minY, maxY] = std::minmax_element(
          cells.begin(), cells.end(), [](auto a, auto b) { return a.second < b.second; });
      EXPECT_EQ(shape.bounds, (ShapeBounds{minX->first, minY->second, maxX->first - minX->first + 1,
                                           maxY->second - minY->second + 1}));
      for (int column = 0; column < 4; ++column) {
        int lowest = 4;
        for (auto [x, y] : cells) {
          // The marker 4 needs a test of its own, as no box row is greater. Cells in rows 1 and 2
          // take the value from 4 to 1 to 2.
          if (x == column && (lowest == 4 || y > lowest)) lowest = y;
        }
        EXPECT_EQ(shape.lowest[column], lowest) << "box column " << column;
      }

      // After rotation 3 the turn leads back to rotation 0.
      EXPECT_EQ(TurnedCounterclockwise(cells), Normalised(CellsOf(PieceShapes[k][(r + 1) % 4])));
    }
  }
}

}  // namespace
