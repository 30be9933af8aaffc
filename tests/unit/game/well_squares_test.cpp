/*
 * Checks how four whole pieces that tile a 4 x 4 area become one square, first through PlacePiece
 * and then through TestSquare alone. The placement cases play a list of pieces into an empty well,
 * in several of them with a last piece that completes two candidate areas at once, and compare the
 * resulting rows as text, where 9 is a cell of a pure square and 8 one of a mixed square.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/well.h"
#include "well_text.h"

namespace {

struct Placement {
  PieceKind kind;
  int rotation, column, row;
};

// Four t pieces tiling columns 0..3, rows 16..19; the second one holds the
// cell at row 17, column 3 whose id the square takes.
const std::vector<Placement> kFourTs = {{PieceKind::T, 2, -1, 14},
                                        {PieceKind::T, 1, 1, 15},
                                        {PieceKind::T, 3, -2, 16},
                                        {PieceKind::T, 0, 0, 17}};

std::vector<Placement> Then(std::vector<Placement> first, const std::vector<Placement>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The upright line sits in box column 1, so the box starts one column further left: column -1 for
// well column 0.
Placement Upright(int wellColumn, int row = 16) {
  return {PieceKind::Line, 1, wellColumn - 1, row};
}
// The flat line sits in box row 2 and here covers well columns 0 to 3.
Placement Flat(int wellRow) {
  return {PieceKind::Line, 0, 0, wellRow - 2};
}
// The block fills box columns and rows 1 and 2, hence both offsets.
Placement BlockAt(int leftColumn, int topRow) {
  return {PieceKind::Block, 0, leftColumn - 1, topRow - 1};
}

TEST(WellSquaresTest, FourWholePiecesFormOneSquare) {
  struct Case {
    const char* name;
    std::vector<Placement> placements;
    std::map<int, std::string> rows;
  };
  // Ties between columns go opposite ways: pure candidates take the rightmost, mixed ones the
  // leftmost. With lines in columns 1, 2, 3 and 6 and blocks in 4 and 5, columns 2 to 5 and 3 to 6
  // both qualify, and 2 to 5 wins.
  const Case cases[] = {
      {"four t pieces: pure",
       kFourTs,
       {{16, "9999......"}, {17, "9999......"}, {18, "9999......"}, {19, "9999......"}}},
      {"two lines and two blocks: mixed",
       {Flat(16), Flat(17), BlockAt(0, 18), BlockAt(2, 18)},
       {{16, "8888......"}, {17, "8888......"}, {18, "8888......"}, {19, "8888......"}}},
      {"an area holding square cells never forms",
       Then(kFourTs, {Upright(4), Upright(5), Upright(6)}),
       {{16, "9999111..."}, {19, "9999111..."}}},
      {"the rightmost of two pure candidates wins",
       {Upright(0), Upright(1), Upright(2), Upright(4), Upright(3)},
       {{16, "19999....."}, {19, "19999....."}}},
      {"the topmost pure candidate of a column wins",
       {Flat(11), Flat(12), Flat(13), Flat(15), Flat(14)},
       {{11, "9999......"}, {14, "9999......"}, {15, "1111......"}}},
      {"a pure square beats later mixed ones",
       {Upright(0), Upright(1), Upright(2), BlockAt(4, 16), BlockAt(4, 18), Upright(6), Upright(3)},
       {{16, "9999551..."}, {19, "9999551..."}}},
      {"the first of two mixed candidates wins",
       {Upright(1), Upright(2), BlockAt(4, 16), BlockAt(4, 18), Upright(6), Upright(3)},
       {{16, ".188881..."}, {19, ".188881..."}}},
      {"a pure square found after a mixed one wins",
       {BlockAt(0, 10), BlockAt(2, 10), Flat(12), Flat(14), Flat(15), Flat(13)},
       {{10, "5555......"}, {11, "5555......"}, {12, "9999......"}, {15, "9999......"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Well well;
    for (const Placement& p : c.placements) {
      ASSERT_EQ(PlacePiece(well, p.column, p.row, p.kind, p.rotation), S_NO_ROWS_COMPLETED);
    }
    for (const auto& [row, text] : c.rows) EXPECT_EQ(RowText(well, row), text) << "row " << row;
  }
}

TEST(WellSquaresTest, SquareTakesOneIdAndMarksItsRows) {
  Well well;
  // p has to be a reference: the address test below looks for the last element of kFourTs, which a
  // copy would not match.
  for (const Placement& p : kFourTs) {
    // The last t touches rows 18 and 19 only; the square marks all four.
    if (&p == &kFourTs.back()) well.rowChanged.fill(0);
    PlacePiece(well, p.column, p.row, p.kind, p.rotation);
  }
  for (int r = 16; r < 20; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(well.At(r, c).pieceId, 2u) << r << "," << c;
  }
  for (int r = 0; r < WellRows; ++r) EXPECT_EQ(well.rowChanged[r], r >= 16) << r;
}

TEST(WellSquaresTest, SquareTestNeedsFourWholePiecesAndNoSquareCell) {
  Well base;  // every column an upright line of its own: ids 100..109
  for (int r = 0; r < WellRows; ++r) {
    for (int c = 0; c < WellColumns; ++c) base.At(r, c) = {1, 100u + c};
  }
  struct Case {
    const char* name;
    WellCell atRow3Column3;
    CellKind expected;
  };
  // One cell of column 3 changes per case. The square cell keeps id 103, so the area still holds
  // four ids and is refused for its kind alone, while id 104 makes five.
  const Case cases[] = {
      {"four pieces of one kind", {1, 103}, PureSquare},
      {"one cell of another kind", {2, 103}, MixedSquare},
      {"a fifth id", {1, 104}, EmptyCell},
      {"a square cell", {MixedSquare, 103}, EmptyCell},
      {"an empty cell", {EmptyCell, 0}, EmptyCell},
  };
  for (const Case& c : cases) {
    Well well = base;
    well.At(3, 3) = c.atRow3Column3;
    EXPECT_EQ(TestSquare(well, 0, 0), c.expected) << c.name;
  }
  // The column comes before the row here, unlike in At. This is the bottom right corner, columns 6
  // to 9 and rows 16 to 19.
  EXPECT_EQ(TestSquare(base, 6, 16), PureSquare);
  // One step too far on each side: a start at column 7 would reach column 10, and one at row 17
  // would reach row 20.
  for (auto [c0, r0] : {std::pair{-1, 0}, {0, -1}, {7, 0}, {0, 17}}) {
    EXPECT_EQ(TestSquare(base, c0, r0), EmptyCell) << c0 << "," << r0;
  }
}

}  // namespace
