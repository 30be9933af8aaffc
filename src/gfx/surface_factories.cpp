/*
 * Pairs the construction of each surface wrapper with the call that fills it, turning a failed
 * HRESULT into null; GetAttachedBackBuffer instead wraps a surface that already exists and passes
 * the HRESULT on.
 */
#include "gfx/surface_factories.h"

std::unique_ptr<DDSurface> NewPrimarySurface(platform::VideoDevice* device,
                                             std::uint32_t backBufferCount) {
  auto surface = std::make_unique<DDSurface>();
  if (Failed(surface->CreatePrimary(device, backBufferCount))) return nullptr;
  return surface;
}

std::unique_ptr<DDOffScreenSurface> NewOffScreenSurface(platform::VideoDevice* device, int width,
                                                        int height) {
  auto surface = std::make_unique<DDOffScreenSurface>();
  if (Failed(surface->Create(device, width, height))) return nullptr;
  return surface;
}

std::unique_ptr<DDOffScreenSurface> NewSurfaceFromBitmap(platform::VideoDevice* device,
                                                         std::span<const std::uint8_t> dib) {
  auto surface = std::make_unique<DDOffScreenSurface>();
  if (Failed(surface->CreateFromBitmap(device, dib))) return nullptr;
  return surface;
}

HRESULT GetAttachedBackBuffer(DDSurface* primary, std::uint32_t caps,
                              std::unique_ptr<DDSurface>* out) {
  if (!out) return E_FAIL;
  // Cleared before the remaining checks, so a failure further down cannot leave an earlier surface
  // in *out.
  out->reset();
  if (!primary || !primary->Interface()) return E_FAIL;
  std::shared_ptr<platform::Surface> attached;
  if (HRESULT hr = primary->Interface()->GetAttachedSurface(caps, &attached); Failed(hr)) return hr;
  auto wrapper = std::make_unique<DDSurface>();
  // The wrapper reaches *out only once Attach has accepted the surface; a refusal is reported as
  // E_FAIL.
  if (!wrapper->Attach(std::move(attached))) return E_FAIL;
  *out = std::move(wrapper);
  return S_OK;
}
