// The 10 x 20 grid of settled cells: placement, squares, full rows.
#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "base/hresult.h"
#include "game/piece_kind.h"
#include "game/well_result.h"

inline constexpr std::int32_t WellColumns = 10;
inline constexpr std::int32_t WellRows = 20;

// A cell holds 0, the kind 1..7 of the piece that left it, or a square kind.
using CellKind = std::int32_t;
inline constexpr CellKind EmptyCell = 0;
inline constexpr CellKind MixedSquare = 8;
inline constexpr CellKind PureSquare = 9;

inline constexpr CellKind CellKindOf(PieceKind kind) {
  return KindIndex(kind);
}

struct WellCell {
  CellKind kind = EmptyCell;
  std::uint32_t pieceId = 0;  // all 16 cells of a square share one id
  bool operator==(const WellCell&) const = default;
};

struct Well {
  // Ids run 1..0xFFFFFFFE and survive new games; the speed rule counts pieces by it.
  std::uint32_t nextPieceId = 1;
  std::array<WellCell, WellColumns * WellRows> cells{};  // index row * 10 + column, row 0 on top
  // The row's picture is out of date; whoever redraws the rows clears them.
  std::array<std::uint8_t, WellRows> rowChanged{};
  std::set<std::int32_t> completedRows;  // full rows waiting for removal

  // Precondition: row 0..19, column 0..9.
  WellCell& At(std::int32_t row, std::int32_t column) { return cells[row * WellColumns + column]; }
  const WellCell& At(std::int32_t row, std::int32_t column) const {
    return cells[row * WellColumns + column];
  }
  bool operator==(const Well&) const = default;
};

struct RowImage {
  std::int32_t row = 0;
  std::array<CellKind, WellColumns> kinds{};
  std::array<std::uint32_t, WellColumns> pieceIds{};
};

// May the piece stand with its box's top-left corner at (column, row)? S_OK or
// E_ABOVE_WELL when it fits as far as the well goes; the first hard fault in
// cell order otherwise (E_LEFT/RIGHT/BELOW_WELL, E_CELL_OCCUPIED);
// E_INVALIDARG for a bad kind or rotation.
HRESULT TestPlacement(const Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                      std::int32_t rotation);

// Writes the piece, stamps it with the next id, marks its rows changed, notes
// full rows and forms at most one square. Returns S_ROWS_COMPLETED or
// S_NO_ROWS_COMPLETED; any failure of TestPlacement (E_ABOVE_WELL included)
// is returned unchanged and leaves the well as it was.
HRESULT PlacePiece(Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                   std::int32_t rotation);

// The square step of PlacePiece for the piece just written at (column, row):
// S_OK when a square was formed, S_FALSE when none, E_INVALIDARG for a bad
// kind or rotation.
HRESULT FormSquare(Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                   std::int32_t rotation);

// PureSquare or MixedSquare when the 4 x 4 area at (c0, r0) is filled by
// exactly four whole pieces and holds no square cell; EmptyCell otherwise.
CellKind TestSquare(const Well& well, std::int32_t c0, std::int32_t r0);

// Copies row 0..19 into `image`; false, with `image` untouched, for any other row.
bool ReadRow(const Well& well, std::int32_t row, RowImage& image);

// The row 0..20 a piece whose lowest cell in `column` is at row `start` comes
// to rest on (20 is the floor). Cells above `start` with a gap below them are
// an overhang the piece has slid under and do not count. A column outside
// 0..9 has nothing in it and gives 20.
std::int32_t FindFloor(const Well& well, std::int32_t column, std::int32_t start);

// Empties the completed rows and lets every row that keeps cells fall by the
// number of empty rows beneath it. Returns the number of completed rows.
std::int32_t RemoveCompletedRows(Well& well);
