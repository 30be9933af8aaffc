/*
 * Checks how the cells of the game become pixels of the well image, and how that image reaches the
 * work surface. The well has 20 rows of 10 cells, 20 x 20 pixels each, so the cell at row r,
 * column c starts at x = 20c, y = 20r. A test writes cells and marks their rows in rowChanged;
 * RenderWellRows draws the marked rows, clears the marks and makes the board dirty; ComposeBoard
 * copies a dirty board and makes it clean. Cells of one piece are drawn as one shape with a
 * two-pixel bevel on its outline, and empty cells keep the colour key 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/surface_ops.h"
#include "support/view_fixture.h"

namespace {

using test_support::BackgroundColour;
using test_support::PixelAt;

// One pixel of the well image, with the words that a failure prints for it.
struct Expected {
  int x;
  int y;
  std::uint32_t colour;
  const char* what;
};

class WellRenderingTest : public test_support::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Set before the start, because making the surfaces already draws the well of the attached
    // game.
    view.gameState = &game;
    StartWithDefaultSkin();
  }

  // Uses EXPECT, so one wrong pixel does not hide the others: the pattern of failures shows which
  // edge is off.
  void ExpectWell(const std::vector<Expected>& pixels) {
    for (const Expected& p : pixels) {
      EXPECT_EQ(PixelAt(view.wellSurface.get(), p.x, p.y), p.colour)
          << p.what << " at " << p.x << "," << p.y;
    }
  }

  // Fills a block of cells with one kind and one id, so they count as a single piece, and marks
  // their rows for drawing. Nothing is clipped: row0 + rows may be at most 20 and column0 +
  // columns at most 10.
  void SetCells(int row0, int column0, int rows, int columns, CellKind kind, std::uint32_t id) {
    for (int r = row0; r < row0 + rows; ++r) {
      for (int c = column0; c < column0 + columns; ++c) game.well.At(r, c) = {kind, id};
      game.well.rowChanged[r] = 1;
    }
  }
};

// Line colours: fill, sides, top, bottom.
constexpr std::uint32_t kLineFill = 0xA379C0, kLineSide = 0xB669D7, kLineTop = 0xD6AEE7,
                        kLineBottom = 0x4A106D;

TEST_F(WellRenderingTest, ALonePieceIsBevelledOnItsOutlineOnly) {
  ASSERT_TRUE(Succeeded(PlacePiece(game.well, 3, 17, PieceKind::Line, 0)));  // row 19, columns 3..6
  // Cleaned first, so that the dirty flag seen after the call was set by the drawing.
  view.ClearBoardDirty();
  EXPECT_EQ(view.RenderWellRows(false), S_OK);
  EXPECT_TRUE(view.BoardDirty());
  // Columns 3..6 of row 19 cover x 60..139 and y 380..399. The side bevels are thus x 60, 61 and
  // 138, 139, while x = 80 and 99, the edges of column 4, must show plain fill.
  ExpectWell({
      {60, 390, kLineSide, "left bevel, outer line"},
      {61, 390, kLineSide, "left bevel, inner line"},
      {62, 390, kLineFill, "inside the first cell"},
      {80, 390, kLineFill, "no bevel between cells of one piece"},
      {99, 390, kLineFill, "no bevel between cells of one piece"},
      {138, 390, kLineSide, "right bevel, inner line"},
      {139, 390, kLineSide, "right bevel, outer line"},
      {85, 380, kLineTop, "top bevel"},
      {85, 381, kLineTop, "top bevel"},
      {85, 382, kLineFill, "below the top bevel"},
      {85, 398, kLineBottom, "bottom bevel"},
      {85, 399, kLineBottom, "bottom bevel"},
      {60, 380, kLineTop, "corners take the top colour"},
      {139, 399, kLineBottom, "and the bottom colour"},
      {59, 390, 0, "an empty cell is the colour key"},
      {140, 390, 0, "an empty cell is the colour key"},
  });
  for (std::uint8_t changed : game.well.rowChanged) EXPECT_EQ(changed, 0);
}

// Every colour of every cell kind: a lone cell (row 10, column 4; image
// pixels 80..99 x 200..219) has all four bevels, two lines each, and its
// corners take the top and bottom colours.
TEST_F(WellRenderingTest, EveryCellKindHasItsFillAndThreeBevelColours) {
  // Kinds 8 and 9 have the colours that the test of the squares expects for MixedSquare and
  // PureSquare; 1 and 5 are those of the line and the block.
  const struct {
    CellKind kind;
    std::uint32_t fill, sides, top, bottom;
  } table[] = {
      {1, 0xA379C0, 0xB669D7, 0xD6AEE7, 0x4A106D}, {2, 0xDBA7FF, 0xA16AE8, 0xFAE4FF, 0x442375},
      {3, 0xFFFF7A, 0xCC7E20, 0xFFFFEC, 0x83573C}, {4, 0x639CBB, 0x5B82AA, 0xE4F6FF, 0x696277},
      {5, 0xB3BCB8, 0xA49BA8, 0xD1CDD3, 0x40749B}, {6, 0xF397ED, 0x954F8A, 0xFCD0FE, 0x613957},
      {7, 0xDAD2B4, 0xC09B70, 0xFAF3E9, 0x6A461A}, {8, 0xA0AEA0, 0x9752C3, 0xF0F2F3, 0x4A5F6E},
      {9, 0xEBE394, 0xC8C059, 0xFBF6B7, 0x403D13},
  };
  for (const auto& k : table) {
    // The same cell is overwritten for every kind, so each drawing must also cover all of the one
    // before.
    SetCells(10, 4, 1, 1, k.kind, 300u + k.kind);
    view.RenderWellRows(false);
    SCOPED_TRACE(testing::Message() << "kind " << int{k.kind});
    ExpectWell({
        {90, 210, k.fill, "fill"},
        {82, 202, k.fill, "fill inside the bevels"},
        {97, 217, k.fill, "fill inside the bevels"},
        {80, 210, k.sides, "left bevel"},
        {81, 205, k.sides, "left bevel, inner line"},
        {99, 210, k.sides, "right bevel"},
        {98, 215, k.sides, "right bevel, inner line"},
        {90, 200, k.top, "top bevel"},
        {85, 201, k.top, "top bevel, inner line"},
        {90, 219, k.bottom, "bottom bevel"},
        {95, 218, k.bottom, "bottom bevel, inner line"},
        {80, 200, k.top, "top left corner"},
        {99, 201, k.top, "top right corner"},
        {81, 219, k.bottom, "bottom left corner"},
        {99, 218, k.bottom, "bottom right corner"},
        {79, 210, 0, "the empty cell beside it"},
        {90, 199, 0, "the empty cell above it"},
    });
  }
}

TEST_F(WellRenderingTest, NeighbouringPiecesOfOneKindKeepTheirOwnBevels) {
  // Two blocks side by side: columns 0..1 and 2..3 of rows 18..19.
  ASSERT_TRUE(Succeeded(PlacePiece(game.well, -1, 17, PieceKind::Block, 0)));
  // A block fills the second and third columns of its box, so box column 1 gives well columns
  // 2..3, and the -1 above gives 0..1. Both pieces have the same kind: if bevels went by kind
  // alone, the border at x = 39 and 40 would vanish.
  ASSERT_TRUE(Succeeded(PlacePiece(game.well, 1, 17, PieceKind::Block, 0)));
  view.RenderWellRows(false);
  constexpr std::uint32_t fill = 0xB3BCB8, side = 0xA49BA8;
  ExpectWell({
      {0, 370, side, "column 0 always has its left bevel"},
      {19, 370, fill, "inside the first block"},
      {39, 370, side, "right bevel of the first block"},
      {40, 370, side, "left bevel of the second block"},
      {10, 379, fill, "no bevel between the block's rows"},
      {10, 360, 0xD1CDD3, "top bevel"},
  });
}

TEST_F(WellRenderingTest, ASquareIsBevelledAroundItsSixteenCells) {
  SetCells(16, 6, 4, 4, PureSquare, 40);
  view.RenderWellRows(false);
  // Rows 16..19 and columns 6..9 cover x 120..199 and y 320..399. The points x = 139 and y = 339
  // are the last pixels of the first column and row, where separate cells would show a bevel.
  ExpectWell({
      {120, 350, 0xC8C059, "left outline"},
      {199, 350, 0xC8C059, "column 9 always has its right bevel"},
      {130, 320, 0xFBF6B7, "top outline"},
      {130, 399, 0x403D13, "row 19 always has its bottom bevel"},
      {139, 350, 0xEBE394, "no bevel inside the square"},
      {150, 339, 0xEBE394, "no bevel inside the square"},
  });
  SetCells(0, 0, 1, 1, MixedSquare, 41);
  view.RenderWellRows(false);
  ExpectWell({{10, 0, 0xF0F2F3, "row 0 always has its top bevel"},
              {10, 10, 0xA0AEA0, "mixed square fill"}});
}

TEST_F(WellRenderingTest, OnlyChangedRowsAreRedrawnUnlessForced) {
  // Writing a cell does not mark its row; whoever changes the well has to set rowChanged too, or
  // the image keeps the old picture.
  game.well.At(4, 0) = {4, 9};  // not marked: the picture stays empty
  game.well.At(10, 0) = {4, 10};
  game.well.rowChanged[10] = 1;
  view.RenderWellRows(false);
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 10, 90), 0u);
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 10, 210), 0x639CBBu);

  view.ClearBoardDirty();
  EXPECT_EQ(view.RenderWellRows(false), S_OK);  // nothing marked, nothing drawn
  EXPECT_FALSE(view.BoardDirty());

  // Row 7 is marked and row 4 is not. The forced call must draw the forgotten cell in row 4 and
  // still clear the mark of row 7.
  game.well.rowChanged[7] = 1;
  EXPECT_EQ(view.RenderWellRows(true), S_OK);
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 10, 90), 0x639CBBu);
  EXPECT_TRUE(view.BoardDirty());
  for (std::uint8_t changed : game.well.rowChanged) EXPECT_EQ(changed, 0);
}

TEST_F(WellRenderingTest, WithoutAWellImageTheRowsStillCountAsDrawn) {
  view.wellSurface.reset();
  game.well.rowChanged[3] = 1;
  view.ClearBoardDirty();
  // The call fails, yet it uses up the marks and makes the board dirty. A later unforced call will
  // therefore not try row 3 again.
  EXPECT_EQ(view.RenderWellRows(false), E_INVALIDARG);
  EXPECT_TRUE(view.BoardDirty());
  EXPECT_EQ(game.well.rowChanged[3], 0);
}

TEST_F(WellRenderingTest, ARowOutsideTheWellIsRefused) {
  RowImage empty;
  // The nearest numbers on either side of the valid 0..19. The row is full of cells, so a number
  // wrongly moved to row 0 would leave colour at (10, 10).
  for (int number : {-1, 20}) {
    RowImage row;
    row.row = number;
    row.kinds.fill(1);
    EXPECT_EQ(view.DrawWellRow(view.wellSurface.get(), {0, 0}, empty, row, empty), E_INVALIDARG);
  }
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 10, 10), 0u);
}

TEST_F(WellRenderingTest, ARowPlacedPartlyBeyondTheImageDrawsOnlyWhatFits) {
  RowImage empty, row;
  row.row = 19;
  row.kinds.fill(3);
  row.pieceIds.fill(8);
  EXPECT_EQ(view.DrawWellRow(view.wellSurface.get(), {150, 390}, empty, row, empty), S_OK);
  EXPECT_EQ(view.DrawWellRow(view.wellSurface.get(), {-30, -10}, empty, row, empty), S_OK);
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 160, 395), 0u) << "a cell cut by the edge is refused";
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 0, 0), 0u);
}

TEST_F(WellRenderingTest, ComposingShowsTheBackgroundThroughEmptyCells) {
  SetCells(19, 0, 1, 1, 2, 5);
  view.RenderWellRows(false);
  DDSurface* work = view.workSurface.get();
  // Cleared to 0, so that any other colour must come from ComposeBoard. The well starts at (300,
  // 60) on the work surface: its pixel (10, 390), in row 19, column 0, lands on (310, 450).
  FillSurface(work, nullptr, 0);
  EXPECT_EQ(view.ComposeBoard(work), S_OK);
  EXPECT_FALSE(view.BoardDirty());
  EXPECT_EQ(PixelAt(work, 310, 450), 0xDBA7FFu) << "a filled cell";
  EXPECT_EQ(PixelAt(work, 400, 160), BackgroundColour(400, 160)) << "an empty cell";
  EXPECT_EQ(PixelAt(work, 530, 300), BackgroundColour(530, 300)) << "board beyond the well";
  EXPECT_EQ(PixelAt(work, 299, 300), 0u) << "outside the board";

  // The board is clean after the first copy, so this wipe is not repaired. Code that clears the
  // work surface must make the board dirty before it composes again.
  FillSurface(work, nullptr, 0);
  EXPECT_EQ(view.ComposeBoard(work), S_OK);  // clean: nothing copied
  EXPECT_EQ(PixelAt(work, 310, 450), 0u);
  // The board is clean here too, so a null target is refused even when there is nothing to copy.
  EXPECT_EQ(view.ComposeBoard(nullptr), E_INVALIDARG);
}

}  // namespace
