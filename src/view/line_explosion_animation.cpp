#include "view/line_explosion_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/fall_distance.h"

namespace {

constexpr int kCell = 20;

bool FitsInt32(double v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

HRESULT LineExplosionAnimation::SetUp(std::shared_ptr<DDOffScreenSurface> newBand,
                                      const Rect& newRect) {
  if (!newBand) return E_INVALIDARG;
  if (band) return E_FAIL;
  band = std::move(newBand);
  rect = newRect;
  return S_OK;
}

HRESULT LineExplosionAnimation::Update(DDSurface* target, double now) {
  if (!target) return E_INVALIDARG;
  if (now < startTime) {
    // The strip spans the board, which may be wider than the row's picture;
    // a source beyond the picture would make the copy refuse the whole row.
    std::int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (band) {
      width = std::min(width, static_cast<std::int32_t>(band->Desc().width));
      height = std::min(height, static_cast<std::int32_t>(band->Desc().height));
    }
    const Rect whole{0, 0, width, height};
    BltFastSurface(target, rect.left, rect.top, band.get(), &whole, platform::DDBLTFAST_WAIT);
    return 1;
  }
  BeginIfNeeded(now);

  // The cells fly until they are below the target: a row out of sight
  // above it (a board far up the screen) starts just out of sight, or it
  // would fly for minutes, holding its band.
  const double y = std::max(rect.top, -kCell) + FallDistance(elapsed);
  if (y > target->Desc().height) finished = true;
  for (int k = 0; k < static_cast<int>(ExplosionSpeeds.size()); ++k) {
    const double x =
        rect.left + kCell * k + std::trunc(static_cast<double>(ExplosionSpeeds[k]) * elapsed);
    // A cell beyond the coordinate range lies off any surface: not drawn.
    if (!FitsInt32(x) || !FitsInt32(y)) continue;
    const Rect cell{kCell * k, 0, kCell * k + kCell, kCell};
    BltFastSurface(target, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), band.get(),
                   &cell, platform::DDBLTFAST_WAIT);
  }
  MeasureElapsed(now);
  return S_OK;
}
