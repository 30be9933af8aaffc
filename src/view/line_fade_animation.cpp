/*
 * Draws one strip through a one-second fade to white and back. Setting up stores the picture and
 * an equally large white scratch surface; each update then turns the elapsed time into a blend
 * strength. The first half mixes picture and white on the scratch and copies the result to the
 * target, while the second copies plain white and blends the picture straight onto the target.
 * Both halves need the scratch white when an update begins.
 */
#include "view/line_fade_animation.h"

#include <algorithm>
#include <cstdint>

#include "gfx/alpha_blend.h"
#include "gfx/locked_pixels.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t ConstantAlpha(std::uint32_t a) {
  // The strength goes in bits 16 to 23, so 128 becomes 0x800000; callers cap it at 255 to stay
  // within that byte.
  return a << 16;
}

// The blend writes straight into locked memory without clipping.
bool Inside(const DDSurface& surface, std::int64_t x, std::int64_t y, std::int64_t w,
            std::int64_t h) {
  const platform::SurfaceDesc& d = surface.Desc();
  // The sums are 64-bit, so a far-off position cannot wrap round and pass as inside.
  return x >= 0 && y >= 0 && x + w <= d.width && y + h <= d.height;
}

// Blends all of `src` onto `dst` at (x, y) under a lock of `dst`.
// E_POINTER when the lock fails.
HRESULT BlendOnto(DDSurface* dst, std::int32_t x, std::int32_t y, DDSurface* src,
                  std::uint32_t alpha) {
  const auto w = static_cast<std::int32_t>(src->Desc().width);
  const auto h = static_cast<std::int32_t>(src->Desc().height);
  if (!Inside(*dst, x, y, w, h)) return S_OK;
  LockedPixels pixels;
  InitLockedPixels(pixels);
  const Rect writes{x, y, x + w, y + h};
  if (!LockSurface(dst, pixels, &writes)) return E_POINTER;
  AlphaBlendSurface(pixels, x, y, src, 0, 0, w, h, ConstantAlpha(alpha));
  UnlockSurface(dst);
  return S_OK;
}

}  // namespace

HRESULT LineFadeAnimation::SetUp(const Rect& newRect, std::shared_ptr<DDOffScreenSurface> newBand,
                                 platform::VideoDevice* device) {
  if (!newBand || !device) return E_INVALIDARG;
  if (band) return E_FAIL;
  std::shared_ptr<DDOffScreenSurface> newScratch = NewOffScreenSurface(
      device, static_cast<int>(newBand->Desc().width), static_cast<int>(newBand->Desc().height));
  // With the band kept but no scratch, updates draw nothing yet still run to the finish.
  if (!newScratch) {
    rect = newRect;
    band = std::move(newBand);
    return E_FAIL;
  }
  return SetUp(newRect, std::move(newBand), std::move(newScratch));
}

HRESULT LineFadeAnimation::SetUp(const Rect& newRect, std::shared_ptr<DDOffScreenSurface> newBand,
                                 std::shared_ptr<DDOffScreenSurface> newScratch) {
  if (!newBand || !newScratch) return E_INVALIDARG;
  if (band) return E_FAIL;
  if (newScratch->Desc().width != newBand->Desc().width ||
      newScratch->Desc().height != newBand->Desc().height) {
    return E_INVALIDARG;
  }
  rect = newRect;
  band = std::move(newBand);
  scratch = std::move(newScratch);
  // Measured through the member, because the move has emptied the parameter.
  bandRect = {0, 0, static_cast<std::int32_t>(scratch->Desc().width),
              static_cast<std::int32_t>(scratch->Desc().height)};
  FillSurface(scratch.get(), &bandRect, kWhite);
  return S_OK;
}

HRESULT LineFadeAnimation::Update(DDSurface* target, double now) {
  if (!target) return E_INVALIDARG;
  if (now < startTime) return 1;
  BeginIfNeeded(now);

  const double e = elapsed;
  if (e >= 1.0) {
    finished = true;
  } else if (band && scratch) {
    if (e < 0.5) {
      // Fade out: less and less of the picture over white.
      const auto a =
          std::min<std::uint32_t>(255, static_cast<std::uint32_t>(std::max(0.0, e * 2 * 255)));
      // At e = 0.25, a is 127 and the picture is blended at 128, about half strength.
      if (HRESULT hr = BlendOnto(scratch.get(), 0, 0, band.get(), 255 - a); Failed(hr)) return hr;
      BltFastSurface(target, rect.left, rect.top, scratch.get(), &bandRect,
                     platform::DDBLTFAST_WAIT);
      // Without this refill the next blend would land on the old mix, and the second half would
      // not start from white.
      FillSurface(scratch.get(), &bandRect, kWhite);
    } else {
      // Fade in: 255 e, so the strip turns back at half strength.
      const auto a = std::min<std::uint32_t>(255, static_cast<std::uint32_t>(e * 255));
      BltFastSurface(target, rect.left, rect.top, scratch.get(), nullptr, platform::DDBLTFAST_WAIT);
      if (HRESULT hr = BlendOnto(target, rect.left, rect.top, band.get(), a); Failed(hr)) return hr;
    }
  }
  // Comes after the drawing, which used the earlier value; a failed blend returns before reaching
  // it.
  MeasureElapsed(now);
  return S_OK;
}
