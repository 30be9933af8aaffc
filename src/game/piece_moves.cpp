/*
 * Moves and turns the falling piece by testing the new placement against the well and writing the
 * fields only when it fits, so a refused move leaves the piece unchanged. ShiftPiece and
 * RotatePiece start from CurrentY and round it to a whole box row for the test. Downward moves
 * also take their limit from LandingRow.
 */
#include <algorithm>

#include "game/game_state.h"
#include "game/piece_shapes.h"
#include "game/row_rounding.h"

HRESULT GameState::ShiftPiece(ShiftDirection direction, double amount) {
  const double y0 = CurrentY();
  switch (direction) {
    case ShiftLeft:
    case ShiftRight: {
      const double moved = direction == ShiftLeft ? column - amount : column + amount;
      const std::int32_t newColumn = TruncToInt(moved);
      // A falling piece at row 4.3 is tested at row 5, the one it is entering.
      const std::int32_t testRow = falling ? CeilToInt(y0) : TruncToInt(y0);
      const HRESULT rc = TestPlacement(well, newColumn, testRow, currentKind, rotation);
      if (!FitsWhileMoving(rc)) return rc;
      // y and startTick stay: the fall goes on undisturbed.
      column = newColumn;
      return 1;
    }
    case ShiftDown:
    case ShiftDrop: {
      const double landing = LandingRow();
      // With landing row 17, a step of 1 from 5.4 goes to 6.4, but from 16.5 it stops at 17
      // instead of 17.5.
      const double target = direction == ShiftDown ? std::min(y0 + amount, landing) : landing;
      const HRESULT rc = TestPlacement(well, column, CeilToInt(target), currentKind, rotation);
      if (!FitsWhileMoving(rc)) return rc;
      y = target;
      // The new y already includes the fall up to now; keeping the old tick would add that fall a
      // second time.
      startTick = Now();
      return 1;
    }
  }
  return E_INVALIDARG;
}

HRESULT GameState::RotatePiece(bool clockwise) {
  // Rotations are numbered counterclockwise, so adding 3 modulo 4 is one step back: clockwise from
  // 0 gives 3.
  const std::int32_t turned = (rotation + (clockwise ? 3 : 1)) % RotationCount;
  const std::int32_t testRow = TruncToInt(CurrentY());
  const HRESULT rc = TestPlacement(well, column, testRow, currentKind, turned);
  if (FitsWhileMoving(rc)) {
    rotation = turned;
    return 1;
  }
  // One column of kick off a side wall; none off the floor or the stack.
  if (rc != E_LEFT_OF_WELL && rc != E_RIGHT_OF_WELL) return rc;
  // An upright Line at column -1 fills well column 0; lying flat it would need columns -1 to 2, so
  // it is tried at column 0.
  const std::int32_t kicked = rc == E_LEFT_OF_WELL ? column + 1 : column - 1;
  if (!FitsWhileMoving(TestPlacement(well, kicked, testRow, currentKind, turned))) return rc;
  column = kicked;
  rotation = turned;
  return rc == E_LEFT_OF_WELL ? 0 : 1;
}

std::int32_t GameState::LandingRow() const {
  std::int32_t result = WellRows;
  if (!IsValidPiece(currentKind, rotation)) return result;
  const PieceShape& shape = ShapeOf(currentKind, rotation);
  const std::int32_t e = CeilToInt(CurrentY());
  for (std::int32_t c = 0; c < 4; ++c) {
    if (shape.lowest[c] > 3) continue;  // no cell in this box column
    const std::int32_t floor = FindFloor(well, column + c, e + shape.lowest[c]);
    for (std::int32_t r = 0; r < 4; ++r) {
      // The lowest cell of a box column sets the limit: for a Block over floor 20, box row 2 gives
      // 20 - 1 - 2 = 17, and box row 1 only 18. The smallest value over the four columns wins,
      // since the first cell to touch stops the piece.
      if (shape.cells[r * 4 + c] != 0) result = std::min(result, floor - 1 - r);
    }
  }
  return result;
}
