// The drawing operations everything on screen is built from. Results of the
// store are passed up unchanged; a rectangle not wholly inside its surface
// is refused (DDERR_INVALIDRECT) and draws nothing.
#pragma once

#include <cstdint>
#include <span>

#include "base/hresult.h"
#include "gfx/dd_surface.h"
#include "platform/video/blt_flags.h"
#include "platform/video/geometry.h"

// Fills `rect` (null: 0, 0, width, height) with a raw pixel value; a
// surface with a window takes the rectangle in its client coordinates.
// E_POINTER for a missing or empty surface.
HRESULT FillSurface(DDSurface* surface, const Rect* rect, std::uint32_t raw);

// Copies `srcRect` (null: all) of `src` (null: no source) to x, y of `dst`,
// with DDBLTFAST_SRCCOLORKEY / DDBLTFAST_WAIT flags. No coordinate
// conversion. E_POINTER for a missing or empty destination.
HRESULT BltFastSurface(DDSurface* dst, std::int32_t x, std::int32_t y, DDSurface* src,
                       const Rect* srcRect, std::uint32_t flags);

// Copies (scaled when sizes differ) with DDBLT_* flags; each rectangle given
// is moved into screen coordinates when its surface has a window.
HRESULT BltSurface(DDSurface* dst, const Rect* dstRect, DDSurface* src, const Rect* srcRect,
                   std::uint32_t flags, const platform::BltFx* fx);

// Decodes `dib` and copies it, converted to the surface's format, from
// 0, 0, biWidth, |biHeight| onto 0, 0, width, height (stretched if they
// differ), upright. E_INVALIDARG for an empty or undecodable DIB, E_FAIL
// for an empty wrapper; otherwise the store's result.
HRESULT DrawDibToSurface(DDSurface* surface, std::span<const std::uint8_t> dib, int width,
                         int height);
