// The picture of one piece, block by block, opaque or as a ghost.
#include "view/piece_rendering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "game/piece_shapes.h"
#include "gfx/alpha_blend.h"
#include "gfx/locked_pixels.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"

namespace {

constexpr std::uint32_t kGhostAlpha = 0x7F0000;  // constant alpha 127

}  // namespace

std::int32_t FallTop(std::int32_t boardTop, double rows) {
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // Only the finished sum is truncated: boardTop 100 and rows -0.33 give 93.4, so 93, where
  // truncating -6.6 first would give 94.
  const double top = std::trunc(boardTop + kCellPixels * rows);
  // Both limits are applied before the cast, since converting a double outside the 32-bit range is
  // undefined.
  if (!(top >= lowest)) return std::numeric_limits<std::int32_t>::min();  // NaN too
  return static_cast<std::int32_t>(std::min(top, highest));
}

PiecePlacement PlacePiecePicture(const Rect& rect, PieceKind kind, std::int32_t rotation,
                                 std::uint32_t flags) {
  PiecePlacement place;
  // A refusal returns with count still 0, which is what DrawPiece tests.
  if (kind == PieceKind::None || !IsValidPiece(kind, rotation)) return place;
  const std::int64_t width = rect.Width();
  const std::int64_t height = rect.Height();
  if (width < kPiecePixels || height < kPiecePixels) return place;

  // With the size checked, each branch keeps the 80 x 80 picture inside rect, so the narrowing
  // casts below lose nothing.
  place.x = rect.left;
  // Horizontal centring wins over the right edge, so kPlaceFalling (1 + 2) centres both ways; in a
  // rectangle from 0 to 100, x is 10 when centred and 20 at the right edge.
  if (flags & (kPieceCentreX | kPieceCentreBoth)) {
    place.x = rect.left + (width - kPiecePixels) / 2;
  } else if (flags & kPieceCentreY) {
    place.x = std::int64_t{rect.right} - kPiecePixels;
  }
  place.y = rect.top;
  if (flags & (kPieceCentreY | kPieceCentreBoth)) place.y = rect.top + (height - kPiecePixels) / 2;

  const PieceShape& shape = ShapeOf(kind, rotation);
  // Cells run row by row: i = 6 is column 2, row 1, so 40 right and 20 down. The count test keeps
  // a shape from overrunning the four slots.
  for (int i = 0; i < 16 && place.count < place.blocks.size(); ++i) {
    if (!shape.cells[static_cast<std::size_t>(i)]) continue;
    const auto left = static_cast<std::int32_t>(place.x + kCellPixels * (i % 4));
    const auto top = static_cast<std::int32_t>(place.y + kCellPixels * (i / 4));
    place.blocks[place.count++] = {left, top};
  }
  return place;
}

HRESULT DrawPiece(const Rect& rect, DDSurface* target, DDSurface* image, PieceKind kind,
                  std::int32_t rotation, std::uint32_t flags) {
  if (!target || !image) return E_INVALIDARG;
  const PiecePlacement place = PlacePiecePicture(rect, kind, rotation, flags);
  if (place.count == 0) return E_INVALIDARG;
  const std::span<const Point> blocks(place.blocks.data(), place.count);
  const Rect block{0, 0, kCellPixels, kCellPixels};

  if (!(flags & kPieceGhost)) {
    for (const Point& b : blocks) {
      BltFastSurface(target, b.x, b.y, image, &block, platform::DDBLTFAST_WAIT);
    }
    return S_OK;
  }

  LockedPixels pixels;
  InitLockedPixels(pixels);
  const Rect box{static_cast<std::int32_t>(place.x), static_cast<std::int32_t>(place.y),
                 static_cast<std::int32_t>(place.x + kPiecePixels),
                 static_cast<std::int32_t>(place.y + kPiecePixels)};
  if (!LockSurface(target, pixels, &box)) return E_POINTER;
  HRESULT hr = S_OK;
  for (const Point& b : blocks) {
    // The blend does not clip: a block that leaves the target is refused.
    const std::int64_t bx = b.x, by = b.y;
    // In 64 bits the sums cannot wrap near the 32-bit limit; on a target 800 wide, x = 780 is the
    // last that passes.
    const bool inside = bx >= 0 && by >= 0 &&
                        bx + kCellPixels <= static_cast<std::int64_t>(target->Desc().width) &&
                        by + kCellPixels <= static_cast<std::int64_t>(target->Desc().height);
    if (!inside ||
        !AlphaBlendSurface(pixels, b.x, b.y, image, 0, 0, kCellPixels, kCellPixels, kGhostAlpha)) {
      // The loop goes on after a failure, so the lock is still released below.
      hr = E_FAIL;
    }
  }
  UnlockSurface(target);
  return hr;
}
