/*
 * Checks the well's basic operations: testing and making a placement, reading a row, finding the
 * floor under a cell and removing completed rows. The cases set up cells directly or through
 * SetRow, which bypasses the bookkeeping of PlacePiece, so change marks and completed rows come
 * from the call being checked or are set by hand. Where a call refuses its input, the tests also
 * check that the well or the output is left as it was.
 */
#include "game/well.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "well_text.h"

namespace {

struct Cell {
  int row, column;
};

// Cells are judged from the top down and the first fault decides, except that a cell above the
// well gives way to a different fault in a later cell. A block with its box at row -2 has cells in
// rows -1 and 0: alone it reports E_ABOVE_WELL, but an occupied cell in row 0 turns that into
// E_CELL_OCCUPIED.
TEST(WellTest, PlacementTestFaultOrder) {
  struct Case {
    const char* name;
    PieceKind kind;
    int rotation, column, row;
    std::vector<Cell> occupied;
    HRESULT expected;
  };
  // The last case puts the box at INT_MAX, where adding a cell's offset leaves the range of int;
  // the answer must still be a right fault.
  const Case cases[] = {
      {"upright line in column 0, box at -1", PieceKind::Line, 1, -1, 0, {}, S_OK},
      {"same box at -2", PieceKind::Line, 1, -2, 0, {}, E_LEFT_OF_WELL},
      {"upright line past column 9", PieceKind::Line, 1, 9, 0, {}, E_RIGHT_OF_WELL},
      {"block through the floor", PieceKind::Block, 0, 0, 18, {}, E_BELOW_WELL},
      {"upper cells above row 0, rest free", PieceKind::Block, 0, 0, -2, {}, E_ABOVE_WELL},
      {"above gives way to a later occupied cell",
       PieceKind::Block,
       0,
       0,
       -2,
       {{0, 2}},
       E_CELL_OCCUPIED},
      {"above gives way to a later right fault", PieceKind::T, 0, 7, -2, {}, E_RIGHT_OF_WELL},
      {"occupied cell before a cell below the floor",
       PieceKind::Line,
       1,
       -1,
       17,
       {{17, 0}},
       E_CELL_OCCUPIED},
      {"left fault before an occupied cell", PieceKind::Line, 0, -1, 0, {{2, 0}}, E_LEFT_OF_WELL},
      {"occupied cell meets the piece", PieceKind::S, 0, 3, 10, {{12, 4}}, E_CELL_OCCUPIED},
      // Within one cell the sides come first: sticking out above is no excuse.
      {"above and left of the well", PieceKind::Line, 1, -2, -4, {}, E_LEFT_OF_WELL},
      {"above and right of the well", PieceKind::Line, 1, 9, -4, {}, E_RIGHT_OF_WELL},
      {"below and left of the well", PieceKind::Line, 1, -2, 20, {}, E_LEFT_OF_WELL},
      {"below and right of the well", PieceKind::Line, 1, 9, 20, {}, E_RIGHT_OF_WELL},
      {"kind 0 fits anywhere", PieceKind::None, 0, 100, -50, {}, S_OK},
      {"kind 8", static_cast<PieceKind>(8), 0, 3, 5, {}, E_INVALIDARG},
      {"negative kind", static_cast<PieceKind>(-1), 0, 3, 5, {}, E_INVALIDARG},
      {"rotation 4", PieceKind::T, 4, 3, 5, {}, E_INVALIDARG},
      {"rotation -1", PieceKind::T, -1, 3, 5, {}, E_INVALIDARG},
      {"box far outside the well", PieceKind::T, 0, INT_MAX, INT_MAX, {}, E_RIGHT_OF_WELL},
  };
  for (const Case& c : cases) {
    Well well;
    for (Cell cell : c.occupied) well.At(cell.row, cell.column) = {3, 99};
    EXPECT_EQ(TestPlacement(well, c.column, c.row, c.kind, c.rotation), c.expected) << c.name;
  }
}

TEST(WellTest, PlacementWritesTheNextIdAndMarksRows) {
  Well well;
  well.nextPieceId = 7;
  // T at rotation 0 fills box rows 1 and 2, so a box at row 16 writes rows 17 and 18, and these
  // two alone may be marked.
  EXPECT_EQ(PlacePiece(well, 0, 16, PieceKind::T, 0), S_NO_ROWS_COMPLETED);
  EXPECT_EQ(RowText(well, 17), "..4.......");
  EXPECT_EQ(RowText(well, 18), ".444......");
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(well.At(18, c).pieceId, 7u);
  EXPECT_EQ(well.nextPieceId, 8u);
  for (int r = 0; r < WellRows; ++r) EXPECT_EQ(well.rowChanged[r], r == 17 || r == 18) << r;
  EXPECT_TRUE(well.completedRows.empty());
}

TEST(WellTest, PlacementThatFillsARowNotesIt) {
  Well well;
  SetRow(well, 19, "111111....");
  SetRow(well, 18, "22222.....");
  // The flat line lies in box row 2, here row 19, and fills columns 6 to 9. Row 18 stays unmarked
  // because SetRow writes cells without touching rowChanged.
  EXPECT_EQ(PlacePiece(well, 6, 17, PieceKind::Line, 0), S_ROWS_COMPLETED);
  EXPECT_EQ(RowText(well, 19), "1111111111");
  EXPECT_EQ(well.completedRows, (std::set<std::int32_t>{19}));
  EXPECT_EQ(well.rowChanged[19], 1);
  EXPECT_EQ(well.rowChanged[18], 0);

  // Rows still waiting for removal keep the result at "completed".
  EXPECT_EQ(PlacePiece(well, 0, 10, PieceKind::Block, 0), S_ROWS_COMPLETED);
  EXPECT_EQ(well.completedRows, (std::set<std::int32_t>{19}));
}

// After 0xFFFFFFFE the counter goes straight to 1, so neither 0xFFFFFFFF nor 0 is given to a
// piece. An id of 0 goes with empty cells.
TEST(WellTest, PieceIdsSkipZeroWhenTheyWrap) {
  const struct {
    std::uint32_t before, stamped, after;
  } cases[] = {{0xFFFFFFFDu, 0xFFFFFFFDu, 0xFFFFFFFEu}, {0xFFFFFFFEu, 0xFFFFFFFEu, 1u}};
  for (const auto& c : cases) {
    Well well;
    well.nextPieceId = c.before;
    ASSERT_EQ(PlacePiece(well, 0, 17, PieceKind::Block, 0), S_NO_ROWS_COMPLETED);
    EXPECT_EQ(well.At(18, 1).pieceId, c.stamped);
    EXPECT_EQ(well.nextPieceId, c.after);
  }
}

TEST(WellTest, RefusedPlacementLeavesTheWellAlone) {
  Well well;
  SetRow(well, 0, "..3.......");
  SetRow(well, 19, "1111111111");
  well.nextPieceId = 5;
  // Comparing with a full copy also shows a placement that wrote some cells, used up an id or
  // marked a row before it was refused.
  const Well before = well;
  EXPECT_EQ(PlacePiece(well, 5, -2, PieceKind::Block, 0), E_ABOVE_WELL);
  EXPECT_EQ(PlacePiece(well, 1, -2, PieceKind::Block, 0), E_CELL_OCCUPIED);
  EXPECT_EQ(PlacePiece(well, 0, 17, static_cast<PieceKind>(-3), 0), E_INVALIDARG);
  EXPECT_EQ(PlacePiece(well, 0, 17, PieceKind::Block, 9), E_INVALIDARG);
  EXPECT_TRUE(well == before);
}

TEST(WellTest, ReadRowRefusesRowsOutsideTheWell) {
  Well well;
  SetRow(well, 0, "1.........");
  SetRow(well, 19, ".........7", 42);
  for (int row : {-1, 20, INT_MIN, INT_MAX}) {
    RowImage image;
    // 123 is not a row of the well, so finding it again shows that a refused read left the image
    // alone.
    image.row = 123;
    EXPECT_FALSE(ReadRow(well, row, image)) << row;
    EXPECT_EQ(image.row, 123);
  }
  RowImage image;
  ASSERT_TRUE(ReadRow(well, 19, image));
  EXPECT_EQ(image.row, 19);
  EXPECT_EQ(image.kinds[9], 7);
  EXPECT_EQ(image.pieceIds[9], 42u);
  EXPECT_EQ(image.kinds[0], 0);
  ASSERT_TRUE(ReadRow(well, 0, image));
  EXPECT_EQ(image.kinds[0], 1);
}

// The search goes down from start and gives the first occupied row, or 20, the row just under the
// well, if there is none. Cells above start do not count: with rows 3 and 12 occupied, start 6
// gives 12 and start 13 gives 20.
TEST(WellTest, FindFloor) {
  struct Case {
    const char* name;
    std::vector<int> occupiedRows;  // in column 4
    int column, start, expected;
  };
  const Case cases[] = {
      {"empty column", {}, 4, 6, 20},
      {"first cell at or below start", {3, 12}, 4, 6, 12},
      {"start above the top cell", {3, 12}, 4, 2, 3},
      {"start exactly on the top cell", {3, 12}, 4, 3, 3},
      {"slid under a lone overhang", {3}, 4, 6, 20},
      {"slid under both cells", {3, 12}, 4, 13, 20},
      {"column outside the well", {3}, 10, 0, 20},
  };
  for (const Case& c : cases) {
    Well well;
    for (int r : c.occupiedRows) well.At(r, 4) = {1, 1};
    EXPECT_EQ(FindFloor(well, c.column, c.start), c.expected) << c.name;
  }
}

TEST(WellTest, RemovalLetsTheRowsAboveFall) {
  Well well;
  const char* const upper[] = {"1.........", ".2........", "..3.......", "...4......",
                               "....5....."};
  for (int r = 0; r < 5; ++r) SetRow(well, r, upper[r]);
  SetRow(well, 5, "6666666666");
  SetRow(well, 6, ".....7....");
  SetRow(well, 7, "1111111111");
  for (int r = 8; r < WellRows; ++r) SetRow(well, r, "2.2.2.2.2.");
  // Each remaining row falls by the number of completed rows below it: rows 0 to 4 by two, row 6
  // by one, and rows 8 to 19 not at all.
  well.completedRows = {5, 7};
  const Well before = well;

  EXPECT_EQ(RemoveCompletedRows(well), 2);
  EXPECT_TRUE(well.completedRows.empty());
  EXPECT_EQ(RowText(well, 0), "..........");
  EXPECT_EQ(RowText(well, 1), "..........");
  for (int r = 0; r < 5; ++r) {
    // Whole cells are compared, so the piece ids must move along with the kinds.
    for (int c = 0; c < WellColumns; ++c) EXPECT_EQ(well.At(r + 2, c), before.At(r, c));
  }
  for (int c = 0; c < WellColumns; ++c) EXPECT_EQ(well.At(7, c), before.At(6, c));
  for (int r = 8; r < WellRows; ++r) EXPECT_EQ(RowText(well, r), "2.2.2.2.2.");
  // Removal leaves the change marks to its caller.
  EXPECT_EQ(well.rowChanged, before.rowChanged);

  // The first call emptied completedRows, so a second one finds nothing to do.
  EXPECT_EQ(RemoveCompletedRows(well), 0);
}

}  // namespace
