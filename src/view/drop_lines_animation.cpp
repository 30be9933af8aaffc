/*
 * Slides a band's picture down by elapsed time. Each update draws with the time measured at the
 * end of the one before, so the drawing trails the clock by a frame, and the update that begins
 * the fall still shows the band at rest.
 */
#include "view/drop_lines_animation.h"

#include <limits>

#include "audio/ds_sound.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/fall_distance.h"

HRESULT DropLinesAnimation::SetUp(std::shared_ptr<DDOffScreenSurface> newBand, const Rect& newRect,
                                  std::uint32_t newDistance, std::uint32_t height) {
  if (!newBand) return E_INVALIDARG;
  if (band) return E_FAIL;
  band = std::move(newBand);
  rect = newRect;
  distance = newDistance;
  const platform::SurfaceDesc& d = band->Desc();
  if (height == 0 || height > d.height) height = d.height;
  bandRect = {0, 0, static_cast<std::int32_t>(d.width), static_cast<std::int32_t>(height)};
  return S_OK;
}

HRESULT DropLinesAnimation::Update(DDSurface* target, double now) {
  if (!target) return E_INVALIDARG;
  std::uint32_t offset = 0;
  if (now >= startTime) {
    BeginIfNeeded(now);
    // A band measured before its start has a negative elapsed time: it has
    // not fallen yet, however long the frame before it was.
    const double fallen = FallDistance(elapsed);
    // The comparison comes before the conversion, so a huge fall never overflows: 0.5 s gives 300
    // pixels, or `distance` if that is less.
    offset = fallen >= distance ? distance : static_cast<std::uint32_t>(fallen);
  }
  // Summed in 64 bits, since `distance` may exceed what a 32-bit coordinate holds.
  const std::int64_t y = std::int64_t{rect.top} + offset;
  if (band && y <= std::numeric_limits<std::int32_t>::max()) {
    BltFastSurface(target, rect.left, static_cast<std::int32_t>(y), band.get(), &bandRect,
                   platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
  }
  if (offset == distance) {
    finished = true;
    if (endSound) endSound->Play();
  }
  MeasureElapsed(now);
  return S_OK;
}
