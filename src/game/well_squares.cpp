/*
 * Looks for a 4 x 4 area made of four whole pieces around the piece just placed and turns it into
 * one square. FormSquare tries the positions that could contain the piece, asks TestSquare about
 * each one inside the well, and rewrites the 16 cells of the chosen area with the square kind and
 * one shared id.
 */
#include <cstdint>

#include "game/piece_shapes.h"
#include "game/well.h"

CellKind TestSquare(const Well& well, std::int32_t c0, std::int32_t r0) {
  if (c0 < 0 || r0 < 0 || c0 > WellColumns - 4 || r0 > WellRows - 4) return EmptyCell;
  std::uint32_t ids[16];
  int idCount = 0;
  const CellKind firstKind = well.At(r0, c0).kind;
  bool oneKind = true;
  for (std::int32_t r = r0; r < r0 + 4; ++r) {
    for (std::int32_t c = c0; c < c0 + 4; ++c) {
      const WellCell& cell = well.At(r, c);
      // Square cells never become part of another square.
      if (cell.kind == EmptyCell || cell.kind >= MixedSquare) return EmptyCell;
      oneKind = oneKind && cell.kind == firstKind;
      bool known = false;
      for (int i = 0; i < idCount && !known; ++i) known = ids[i] == cell.pieceId;
      if (!known) ids[idCount++] = cell.pieceId;
    }
  }
  // A piece has four cells, so four ids over 16 filled cells mean that each piece lies wholly
  // inside; a piece cut by the area's edge or by a removed row would bring in a fifth id.
  if (idCount != 4) return EmptyCell;
  return oneKind ? PureSquare : MixedSquare;
}

HRESULT FormSquare(Well& well, std::int32_t column, std::int32_t row, PieceKind kind,
                   std::int32_t rotation) {
  if (!IsValidPiece(kind, rotation)) return E_INVALIDARG;
  const ShapeBounds& b = ShapeOf(kind, rotation).bounds;
  const std::int64_t left = std::int64_t{column} + b.left;
  const std::int64_t top = std::int64_t{row} + b.top;

  // A pure square beats a mixed one; among pure ones the last found (topmost
  // of the rightmost column) wins, among mixed ones the first.
  CellKind found = EmptyCell;
  std::int32_t foundColumn = 0;
  std::int32_t foundRow = 0;
  // Only areas that cover the piece's whole bounds are tried: a piece 2 wide with left 5 gives c0
  // from 3 to 5.
  for (std::int64_t c0 = left + b.width - 4; c0 <= left; ++c0) {
    for (std::int64_t r0 = top + b.height - 4; r0 <= top; ++r0) {
      if (c0 < 0 || r0 < 0 || c0 >= WellColumns || r0 >= WellRows) continue;
      const auto c = static_cast<std::int32_t>(c0);
      const auto r = static_cast<std::int32_t>(r0);
      const CellKind t = TestSquare(well, c, r);
      if (t == PureSquare) {
        found = t;
        foundColumn = c;
        foundRow = r;
        // Leaves only the row loop; columns further right are still tried.
        break;
      }
      if (t == MixedSquare && found == EmptyCell) {
        found = t;
        foundColumn = c;
        foundRow = r;
      }
    }
  }
  if (found == EmptyCell) return S_FALSE;

  // The piece with this id lies wholly in the square, so no cell outside shares it.
  const std::uint32_t id = well.At(foundRow + 1, foundColumn + 3).pieceId;
  for (std::int32_t r = foundRow; r < foundRow + 4; ++r) {
    for (std::int32_t c = foundColumn; c < foundColumn + 4; ++c) well.At(r, c) = {found, id};
    well.rowChanged[r] = 1;
  }
  return S_OK;
}
