// The seven falling pieces and the empty kind.
#pragma once

#include <cstdint>

// The values index the shape table and the view's block images; slot 0 is
// "no piece" and also the kind of an empty well cell.
enum class PieceKind : std::int32_t {
  None = 0,
  Line = 1,
  Left = 2,
  Right = 3,
  T = 4,
  Block = 5,
  Z = 6,
  S = 7,
};

inline constexpr std::int32_t PieceKindCount = 8;  // None included
inline constexpr std::int32_t RotationCount = 4;

inline constexpr std::int32_t KindIndex(PieceKind kind) {
  return static_cast<std::int32_t>(kind);
}

// Every operation taking a kind and a rotation refuses anything this rejects
// before it looks at the shape table.
inline constexpr bool IsValidPiece(PieceKind kind, std::int32_t rotation) {
  return KindIndex(kind) >= 0 && KindIndex(kind) < PieceKindCount &&
         static_cast<std::uint32_t>(rotation) < static_cast<std::uint32_t>(RotationCount);
}
