// Drawing the 80 x 80 picture of one piece (its 4 x 4 box of 20-pixel
// blocks) from a block image: the boxes of the side panel, the falling
// piece, its ghost and the gliding pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/hresult.h"
#include "game/piece_kind.h"
#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"

// Placement bits of DrawPiece.
inline constexpr std::uint32_t kPieceCentreX = 1;
// Centres vertically; alone it also puts the picture at the right edge.
inline constexpr std::uint32_t kPieceCentreY = 2;
inline constexpr std::uint32_t kPieceCentreBoth = 4;
// Blends each block at alpha 127 instead of copying it.
inline constexpr std::uint32_t kPieceGhost = 8;

// The three placements the game uses.
inline constexpr std::uint32_t kPlaceInBox = 7;    // side-panel boxes and glides
inline constexpr std::uint32_t kPlaceFalling = 3;  // the falling piece (80 x 80 rectangle)
inline constexpr std::uint32_t kPlaceGhost = 3 | kPieceGhost;

inline constexpr std::int32_t kCellPixels = 20;
inline constexpr std::int32_t kPiecePixels = 80;

// The screen row of the top of a piece at fall position `rows` (fractional,
// negative above the well) below `boardTop`: the whole sum truncated toward
// zero, so a piece above the well is not drawn a pixel low. Kept within 32
// bits for any board.
std::int32_t FallTop(std::int32_t boardTop, double rows);

// Where DrawPiece puts the piece: the 80 x 80 picture's top-left corner
// and each block's, in mask order. No blocks for what DrawPiece refuses
// (a bad kind or rotation, a rectangle under 80 x 80).
struct PiecePlacement {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::array<Point, 4> blocks{};
  std::size_t count = 0;
};
PiecePlacement PlacePiecePicture(const Rect& rect, PieceKind kind, std::int32_t rotation,
                                 std::uint32_t flags);

// Copies the top-left 20 x 20 pixels of `image` once per block of the
// piece (kind 1..7, rotation 0..3) into `rect` (left, top, right, bottom)
// of `target`. E_INVALIDARG for a missing target or image, a bad kind or
// rotation, or a rectangle under 80 x 80 (nothing drawn). Opaque copies
// that fail are ignored. Ghost: E_POINTER when the target cannot be
// locked, E_FAIL when a block did not blend (the others are still drawn).
HRESULT DrawPiece(const Rect& rect, DDSurface* target, DDSurface* image, PieceKind kind,
                  std::int32_t rotation, std::uint32_t flags);
