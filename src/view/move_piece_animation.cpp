#include "view/move_piece_animation.h"

#include <algorithm>
#include <cmath>

#include "view/piece_rendering.h"

namespace {

// The way from a to b may exceed 32 bits for boxes far apart, so it is
// taken in 64; a point between a and b fits 32 again, and an edge beyond
// wraps as the layout's own sums do.
std::int64_t Along(std::int32_t a, std::int32_t b, double t) {
  return static_cast<std::int64_t>(std::trunc((static_cast<double>(b) - a) * t));
}

std::int32_t Narrow(std::int64_t v) {
  return static_cast<std::int32_t>(v);
}

}  // namespace

HRESULT MovePieceAnimation::SetUp(const GlideRect& newFrom, const GlideRect& newTo,
                                  DDOffScreenSurface* newImage, PieceKind newKind) {
  if (!newImage) return E_INVALIDARG;
  if (image) return E_FAIL;
  duration = kDuration;
  kind = newKind;
  rotation = 0;
  from = newFrom;
  to = newTo;
  image = newImage;
  return S_OK;
}

Rect MovePieceAnimation::RectAt(double e) const {
  // A glide never set up has no duration: it is at its end.
  const double t = duration > 0.0 ? std::min(e / duration, 1.0) : 1.0;
  const std::int64_t left = from.x + Along(from.x, to.x, t);
  const std::int64_t top = from.y + Along(from.y, to.y, t);
  return {Narrow(left), Narrow(top), Narrow(left + from.width + Along(from.width, to.width, t)),
          Narrow(top + from.height + Along(from.height, to.height, t))};
}

HRESULT MovePieceAnimation::Update(DDSurface* target, double now) {
  if (!target) return E_INVALIDARG;
  if (now < startTime) return 1;
  BeginIfNeeded(now);
  if (duration <= elapsed) {
    finished = true;
    return S_OK;
  }
  // A picture that cannot be drawn still runs its time.
  DrawPiece(RectAt(elapsed), target, image, kind, 0, kPlaceInBox);
  MeasureElapsed(now);
  return S_OK;
}
