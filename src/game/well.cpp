/*
 * Settles pieces in the grid, queues the rows they fill and later takes those rows out. PlacePiece
 * first runs TestPlacement, which changes nothing, then writes the cells, adds full rows to
 * completedRows and ends with FormSquare. Full rows stay in the grid until RemoveCompletedRows
 * runs, so placing and removing are two separate steps that share completedRows.
 */
#include "game/well.h"

#include <algorithm>
#include <array>

#include "game/piece_shapes.h"

namespace {

bool RowIsFull(const Well& well, std::int32_t row) {
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    if (well.At(row, c).kind == EmptyCell) return false;
  }
  return true;
}

bool RowIsEmpty(const Well& well, std::int32_t row) {
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    if (well.At(row, c).kind != EmptyCell) return false;
  }
  return true;
}

}  // namespace

HRESULT TestPlacement(const Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                      std::int32_t rotation) {
  if (!IsValidPiece(kind, rotation)) return E_INVALIDARG;
  const PieceShape& shape = ShapeOf(kind, rotation);
  HRESULT result = S_OK;
  // The 4 x 4 box is stored row by row: with row 10 and column 3, i = 6 is tested at row 11,
  // column 5. Blank box cells are skipped, so the box itself may hang over an edge.
  for (int i = 0; i < 16; ++i) {
    if (shape.cells[i] == 0) continue;
    // 64-bit so that a box far outside the well cannot overflow.
    const std::int64_t r = std::int64_t{row} + i / 4;
    const std::int64_t c = std::int64_t{column} + i % 4;
    if (c < 0) return E_LEFT_OF_WELL;
    if (c >= WellColumns) return E_RIGHT_OF_WELL;
    if (r >= WellRows) return E_BELOW_WELL;
    if (r < 0) {
      // Soft: a later cell may still meet a hard fault, which then wins.
      result = E_ABOVE_WELL;
      continue;
    }
    if (well.At(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)).kind != EmptyCell) {
      return E_CELL_OCCUPIED;
    }
  }
  return result;
}

HRESULT PlacePiece(Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                   std::int32_t rotation) {
  if (!IsValidPiece(kind, rotation)) return E_INVALIDARG;
  const HRESULT fit = TestPlacement(well, column, row, kind, rotation);
  // E_ABOVE_WELL is negative as well, so past this point each cell of the piece lies inside the
  // grid, as At requires.
  if (fit < 0) return fit;

  const PieceShape& shape = ShapeOf(kind, rotation);
  std::array<bool, 4> touched{};  // by box row, top first
  for (int i = 0; i < 16; ++i) {
    if (shape.cells[i] == 0) continue;
    // The id advances only after the loop, so the cells of one piece share it; TestSquare tells
    // pieces apart by it.
    well.At(row + i / 4, column + i % 4) = {CellKindOf(kind), well.nextPieceId};
    touched[static_cast<std::size_t>(i / 4)] = true;
  }
  // Id 0 means "empty", so the counter skips it when it wraps.
  if (++well.nextPieceId == 0xFFFFFFFFu) well.nextPieceId = 1;

  for (int j = 0; j < 4; ++j) {
    if (!touched[static_cast<std::size_t>(j)]) continue;
    const std::int32_t r = row + j;
    well.rowChanged[r] = 1;
    if (RowIsFull(well, r)) well.completedRows.insert(r);
  }
  FormSquare(well, column, row, kind, rotation);
  // Rows queued by an earlier placement and not yet removed count here too.
  return well.completedRows.empty() ? S_NO_ROWS_COMPLETED : S_ROWS_COMPLETED;
}

bool ReadRow(const Well& well, std::int32_t row, RowImage& image) {
  if (static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(WellRows)) return false;
  image.row = row;
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    image.kinds[c] = well.At(row, c).kind;
    image.pieceIds[c] = well.At(row, c).pieceId;
  }
  return true;
}

std::int32_t FindFloor(const Well& well, std::int32_t column, std::int32_t start) {
  std::int32_t result = WellRows;
  if (column < 0 || column >= WellColumns) return result;
  bool seenBlock = false;
  bool seenGap = false;
  // With a block at row 5, start 10 and the next block at row 15, row 5 sets the result to 5, rows
  // 9 to 14 move it from 10 to 15, and row 15 returns 15. With nothing below row 5, the gap at row
  // 19 leaves 20.
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (well.At(r, column).kind != EmptyCell) {
      if (!seenBlock) {
        seenBlock = true;
        result = r;
        if (r >= start) return r;
      } else if (seenGap && r >= start) {
        return r;
      }
    } else if (seenBlock) {
      seenGap = true;
      if (std::int64_t{r} >= std::int64_t{start} - 1) result = r + 1;
    }
  }
  return result;
}

std::int32_t RemoveCompletedRows(Well& well) {
  if (well.completedRows.empty()) return 0;
  for (std::int32_t r : well.completedRows) {
    if (r < 0 || r >= WellRows) continue;
    for (std::int32_t c = 0; c < WellColumns; ++c) well.At(r, c) = {};
  }
  const auto removed = static_cast<std::int32_t>(well.completedRows.size());
  well.completedRows.clear();

  // Rows that keep cells sink past every empty row beneath them, in order.
  std::int32_t target = WellRows - 1;
  // Going bottom up keeps target at or below r, so a copy lands only on a row already emptied:
  // with rows 18 and 19 empty, row 17 goes to 19 and row 16 to 18.
  for (std::int32_t r = WellRows - 1; r >= 0; --r) {
    if (RowIsEmpty(well, r)) continue;
    if (r != target) {
      std::copy_n(&well.At(r, 0), WellColumns, &well.At(target, 0));
      std::fill_n(&well.At(r, 0), WellColumns, WellCell{});
    }
    --target;
  }
  return removed;
}
