// Constant-alpha (and premultiplied) blending of a surface rectangle onto
// locked memory.
#pragma once

#include <cstdint>

#include "gfx/dd_surface.h"
#include "gfx/locked_pixels.h"

// Blends (srcX, srcY, width, height) of `src` onto `dst` at (dstX, dstY).
// flags: constant alpha in bits 16-23; any bit in 24-31 selects
// premultiplied mode (32 bpp only). Per channel, exactly:
//   D = (S * a + D * (255 - a) + 127) / 255
// over all bytes of 24 and 32 bpp pixels, and over the 5-6-5 fields of a
// 16 bpp pixel. False, with the destination untouched, for a null source,
// a source that cannot be locked, a depth other than 16, 24 or 32, a source
// of another depth than the destination, a source rectangle not inside the
// source, or premultiplied mode below 32 bpp. The source is locked only for
// the call. The destination's origin is not applied and it is not clipped.
bool AlphaBlendSurface(const LockedPixels& dst, std::int32_t dstX, std::int32_t dstY,
                       DDSurface* src, std::int32_t srcX, std::int32_t srcY, std::int32_t width,
                       std::int32_t height, std::uint32_t flags);

// The byte loop of constant mode, exposed for its benchmark: n bytes of `s`
// blended onto `d` with alpha `a`.
void BlendBytesConstant(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint32_t a);
