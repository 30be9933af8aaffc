/*
 * Checks the wrapper surfaces, moves rectangles into screen coordinates where the operation calls
 * for it, and hands the work to the underlying store.
 */
#include "gfx/surface_ops.h"

#include "gfx/dib_decoder.h"

HRESULT FillSurface(DDSurface* surface, const Rect* rect, std::uint32_t raw) {
  if (!surface || !surface->Interface()) return E_POINTER;
  const platform::SurfaceDesc& d = surface->Desc();
  Rect area =
      rect ? *rect
           : Rect{0, 0, static_cast<std::int32_t>(d.width), static_cast<std::int32_t>(d.height)};
  // The full-surface default is converted as well, unlike a null rectangle in BltSurface, which is
  // passed on as null.
  area = surface->ClientToScreen(area);
  platform::BltFx fx;
  fx.fillColor = raw;
  return surface->Interface()->Blt(&area, nullptr, nullptr, platform::DDBLT_COLORFILL, &fx);
}

HRESULT BltFastSurface(DDSurface* dst, std::int32_t x, std::int32_t y, DDSurface* src,
                       const Rect* srcRect, std::uint32_t flags) {
  if (!dst || !dst->Interface()) return E_POINTER;
  return dst->Interface()->BltFast(x, y, src ? src->Interface() : nullptr, srcRect, flags);
}

HRESULT BltSurface(DDSurface* dst, const Rect* dstRect, DDSurface* src, const Rect* srcRect,
                   std::uint32_t flags, const platform::BltFx* fx) {
  if (!dst || !dst->Interface()) return E_POINTER;
  Rect to{}, from{};
  if (dstRect) to = dst->ClientToScreen(*dstRect);
  // Each rectangle is moved by its own surface's offset; a source rectangle without a source
  // surface is kept as given.
  if (srcRect) from = src ? src->ClientToScreen(*srcRect) : *srcRect;
  return dst->Interface()->Blt(dstRect ? &to : nullptr, src ? src->Interface() : nullptr,
                               srcRect ? &from : nullptr, flags, fx);
}

HRESULT DrawDibToSurface(DDSurface* surface, std::span<const std::uint8_t> dib, int width,
                         int height) {
  // An empty DIB is reported before a missing surface when both apply.
  if (dib.empty()) return E_INVALIDARG;
  if (!surface || !surface->Interface()) return E_FAIL;
  platform::SdlSurfacePtr image = DecodeDib(dib);
  if (!image) return E_INVALIDARG;
  // The decoded image is only lent to the store and is freed on return. The target rectangle is
  // not converted to screen coordinates here.
  return surface->Interface()->DrawImage(image.get(), Rect{0, 0, width, height});
}
