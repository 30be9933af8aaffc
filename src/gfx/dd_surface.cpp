/*
 * Wrappers that hold a shared platform surface together with a copy of its description. Surfaces
 * come in through Adopt and go out through ReleaseSurface, which keeps the two in step: an empty
 * wrapper has a default description. The off-screen kind can also fill itself from a DIB, by
 * parsing the header, creating a surface of that size and drawing into it.
 */
#include "gfx/dd_surface.h"

#include <algorithm>
#include <limits>

#include "gfx/dib_decoder.h"
#include "gfx/surface_ops.h"

namespace {

constexpr HRESULT kNoDevice = -1;

}  // namespace

void DDSurface::Adopt(std::shared_ptr<platform::Surface> surface) {
  surface_ = std::move(surface);
  desc_ = surface_ ? surface_->Describe() : platform::SurfaceDesc{};
}

bool DDSurface::Attach(std::shared_ptr<platform::Surface> surface) {
  if (surface_ || !surface) return false;
  Adopt(std::move(surface));
  return true;
}

bool DDSurface::Detach(std::shared_ptr<platform::Surface>* out) {
  if (!out) return false;
  *out = surface_;
  // The copy handed out shares ownership, so the surface outlives this release.
  ReleaseSurface();
  return true;
}

HRESULT DDSurface::CreatePrimary(platform::VideoDevice* device, std::uint32_t backBufferCount) {
  if (!device) return kNoDevice;
  std::shared_ptr<platform::Surface> surface;
  const HRESULT hr = device->CreatePrimarySurface(backBufferCount, &surface);
  // Goes by the surface, not by hr: when none comes back, whatever the wrapper held stays. Unlike
  // Attach, this replaces a held surface.
  if (surface) Adopt(std::move(surface));
  return hr;
}

void DDSurface::ReleaseSurface() {
  surface_.reset();
  desc_ = platform::SurfaceDesc{};
}

HRESULT DDSurface::RestoreIfLost() {
  if (!surface_) return E_FAIL;
  if (Succeeded(surface_->IsLost())) return S_OK;
  return surface_->Restore();
}

Rect DDSurface::ClientToScreen(const Rect& rect) const {
  if (!window_) return rect;
  // Asked once, so that all four edges move by the same origin.
  const Point o = window_();
  // Saturated: a rectangle near the limits stays off the screen, not wraps.
  const auto add = [](std::int32_t a, std::int32_t b) {
    // Summed in 64 bits, where it cannot overflow, then clamped: 2,147,483,600 + 100 gives
    // 2,147,483,647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
  };
  return Rect{add(rect.left, o.x), add(rect.top, o.y), add(rect.right, o.x), add(rect.bottom, o.y)};
}

HRESULT DDOffScreenSurface::CreatePrimary(platform::VideoDevice*, std::uint32_t) {
  return E_NOTIMPL;
}

HRESULT DDOffScreenSurface::Create(platform::VideoDevice* device, int width, int height) {
  if (!device) return kNoDevice;
  std::shared_ptr<platform::Surface> surface;
  const HRESULT hr = device->CreateOffScreenSurface(width, height, &surface);
  if (surface) Adopt(std::move(surface));
  return hr;
}

HRESULT DDOffScreenSurface::CreateFromBitmap(platform::VideoDevice* device,
                                             std::span<const std::uint8_t> dib) {
  if (!device || dib.empty()) return E_INVALIDARG;
  // The header is checked against the bytes present before any memory is
  // asked for on its word.
  const auto info = ParseDibHeader(dib);
  if (!info) return E_INVALIDARG;
  if (HRESULT hr = Create(device, info->width, info->rows); Failed(hr)) return hr;
  // The wrapper already holds the new surface here; a drawing failure is returned without
  // releasing it.
  return DrawDibToSurface(this, dib, info->width, info->rows);
}
