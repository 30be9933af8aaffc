#include "view/move_piece_animation.h"

#include <algorithm>
#include <cmath>

#include "view/piece_rendering.h"

namespace {

std::int32_t Along(std::int32_t a, std::int32_t b, double t) {
  return static_cast<std::int32_t>(std::trunc((static_cast<double>(b) - a) * t));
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

platform::Rect MovePieceAnimation::RectAt(double e) const {
  // A glide never set up has no duration: it is at its end.
  const double t = duration > 0.0 ? std::min(e / duration, 1.0) : 1.0;
  const std::int32_t left = from.x + Along(from.x, to.x, t);
  const std::int32_t top = from.y + Along(from.y, to.y, t);
  return {left, top, left + from.width + Along(from.width, to.width, t),
          top + from.height + Along(from.height, to.height, t)};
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
  MeasureElapsed();
  return S_OK;
}
