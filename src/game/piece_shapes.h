// The shape of every piece in each of its four rotations. Going from rotation
// r to (r + 1) mod 4 is a quarter turn counterclockwise on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "game/piece_kind.h"

// Smallest rectangle of the 4 x 4 box that holds the shape's cells.
struct ShapeBounds {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ShapeBounds&) const = default;
};

struct PieceShape {
  std::array<std::uint8_t, 16> cells{};  // 4 x 4 mask, row-major, 1 = cell
  std::array<std::uint8_t, 4> lowest{};  // per box column: lowest box row with a cell, 4 if none
  ShapeBounds bounds;
};

namespace piece_shapes_detail {

// Builds a shape from its four box rows, top first, e.g. ".... .XXX ...X ....".
// A malformed mask is not a constant expression, so it fails the build.
consteval PieceShape MakeShape(const char (&mask)[20]) {
  PieceShape shape;
  int n = 0;
  for (int i = 0; i < 19; ++i) {
    const char ch = mask[i];
    if (i % 5 == 4) {
      if (ch != ' ') throw "box rows are separated by one blank";
      continue;
    }
    if (ch != 'X' && ch != '.') throw "a mask holds only X and .";
    shape.cells[n++] = ch == 'X' ? 1 : 0;
  }
  int count = 0;
  int minColumn = 4, maxColumn = -1, minRow = 4, maxRow = -1;
  for (int c = 0; c < 4; ++c) {
    shape.lowest[c] = 4;
    for (int r = 0; r < 4; ++r) {
      if (shape.cells[r * 4 + c] == 0) continue;
      ++count;
      shape.lowest[c] = static_cast<std::uint8_t>(r);
      minColumn = c < minColumn ? c : minColumn;
      maxColumn = c > maxColumn ? c : maxColumn;
      minRow = r < minRow ? r : minRow;
      maxRow = r > maxRow ? r : maxRow;
    }
  }
  if (count != 4) throw "every piece has four cells";
  shape.bounds = {minColumn, minRow, maxColumn - minColumn + 1, maxRow - minRow + 1};
  return shape;
}

}  // namespace piece_shapes_detail

// Indexed [kind][rotation]; valid only where IsValidPiece holds. Kind 0 is
// all zero, `lowest` included.
inline constexpr std::array<std::array<PieceShape, 4>, PieceKindCount> PieceShapes = [] {
  using piece_shapes_detail::MakeShape;
  return std::array<std::array<PieceShape, 4>, PieceKindCount>{{
      {{PieceShape{}, PieceShape{}, PieceShape{}, PieceShape{}}},
      {{MakeShape(".... .... XXXX ...."), MakeShape(".X.. .X.. .X.. .X.."),
        MakeShape(".... .... XXXX ...."), MakeShape(".X.. .X.. .X.. .X..")}},
      {{MakeShape(".... .XXX ...X ...."), MakeShape(".... ..XX ..X. ..X."),
        MakeShape(".... .X.. .XXX ...."), MakeShape(".... ...X ...X ..XX")}},
      {{MakeShape(".... .XXX .X.. ...."), MakeShape(".... .X.. .X.. .XX."),
        MakeShape(".... ...X .XXX ...."), MakeShape(".... .XX. ..X. ..X.")}},
      {{MakeShape(".... ..X. .XXX ...."), MakeShape(".... ..X. .XX. ..X."),
        MakeShape(".... .... .XXX ..X."), MakeShape(".... ..X. ..XX ..X.")}},
      {{MakeShape(".... .XX. .XX. ...."), MakeShape(".... .XX. .XX. ...."),
        MakeShape(".... .XX. .XX. ...."), MakeShape(".... .XX. .XX. ....")}},
      {{MakeShape(".... .XX. ..XX ...."), MakeShape(".... ..X. .XX. .X.."),
        MakeShape(".... .XX. ..XX ...."), MakeShape(".... ..X. .XX. .X..")}},
      {{MakeShape(".... ..XX .XX. ...."), MakeShape(".... ..X. ..XX ...X"),
        MakeShape(".... ..XX .XX. ...."), MakeShape(".... ..X. ..XX ...X")}},
  }};
}();

// Precondition: IsValidPiece(kind, rotation).
inline constexpr const PieceShape& ShapeOf(PieceKind kind, std::int32_t rotation) {
  return PieceShapes[KindIndex(kind)][rotation];
}
