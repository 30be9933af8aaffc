// Factories of the surface wrappers. Each returns a new object owned by the
// caller, or null (the half-made object is destroyed).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/hresult.h"
#include "gfx/dd_surface.h"

std::unique_ptr<DDSurface> NewPrimarySurface(platform::VideoDevice* device,
                                             std::uint32_t backBufferCount);
std::unique_ptr<DDOffScreenSurface> NewOffScreenSurface(platform::VideoDevice* device, int width,
                                                        int height);
// `dib` is a packed DIB (header, colour table, rows); only its bytes are read.
std::unique_ptr<DDOffScreenSurface> NewSurfaceFromBitmap(platform::VideoDevice* device,
                                                         std::span<const std::uint8_t> dib);

// Wraps the surface attached to `primary` with `caps` (the back buffer of a
// flipping chain) in a new DDSurface sharing it. E_FAIL for a null `out` or
// an empty primary; the store's failure otherwise, with *out left null.
HRESULT GetAttachedBackBuffer(DDSurface* primary, std::uint32_t caps,
                              std::unique_ptr<DDSurface>* out);
