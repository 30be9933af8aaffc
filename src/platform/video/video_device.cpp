/*
 * Makes the surfaces of the store and keeps weak references to them, so that all still in use can
 * be marked lost in one sweep. Off-screen, primary and back-buffer requests meet in MakeSurface,
 * which checks the size, gets zeroed pixels and registers the result. The format and screen size
 * in force at the call shape a surface, so SetDisplayMode affects later ones and leaves existing
 * ones as they are. The refusals and delayed flips are counters that tests set and that later
 * calls use up.
 */
#include "platform/video/video_device.h"

#include <algorithm>

#include "platform/video/screen.h"
#include "platform/video/surface_limits.h"
#include "platform/video/video_result.h"

namespace platform {

namespace {

// Pixels come zeroed from the system, page by page as they are touched,
// instead of being cleared whole up front: a windowed primary is as large
// as the desktop and hardly used while a screen shows its frames, and the
// line clears' surfaces are reserved whole but filled only as far as a
// clear needs them.
SDL_Surface* MakeUntouchedPixels(int width, int height, PixelFormat format) {
  // Rows are rounded up to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, and (15 + 3) & ~3
  // gives 16. The caller's limit on the width keeps this from overflowing.
  const int pitch = (width * BytesPerPixel(format) + 3) & ~3;
  void* memory = SDL_calloc(static_cast<std::size_t>(height), static_cast<std::size_t>(pitch));
  if (memory == nullptr) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      memory, width, height, BitsPerPixel(format), pitch, SdlFormat(format));
  // No surface took the memory over, so it has to be freed here.
  if (surface == nullptr) {
    SDL_free(memory);
    return nullptr;
  }
  // The surface owns the memory now: SDL_FreeSurface frees it with SDL_free.
  surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return surface;
}

}  // namespace

std::shared_ptr<VideoDevice> VideoDevice::Create(PixelFormat format, int screenWidth,
                                                 int screenHeight) {
  // The constructor is private, which rules out make_shared; shared ownership is needed for
  // weak_from_this to work later.
  return std::shared_ptr<VideoDevice>(new VideoDevice(format, screenWidth, screenHeight));
}

VideoDevice::VideoDevice(PixelFormat format, int screenWidth, int screenHeight)
    : format_(format), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

HRESULT VideoDevice::MakeSurface(int width, int height, Surface::Role role,
                                 std::shared_ptr<Surface>* out) {
  if (!out) return E_POINTER;
  // Cleared before the checks, so a failure cannot leave an older surface in the caller's hands.
  out->reset();
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  // The product is computed as long long. 16384 x 4096 is exactly the pixel limit and passes;
  // 16384 x 16384 passes both side checks but fails here.
  if (width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      1LL * width * height > kMaxSurfacePixels)
    return E_OUTOFMEMORY;
  SdlSurfacePtr pixels(MakeUntouchedPixels(width, height, format_));
  if (!pixels) return E_OUTOFMEMORY;
  std::shared_ptr<Surface> surface(new Surface(std::move(pixels), format_, role));
  // Dropping dead entries at each creation keeps the list from growing with surfaces long gone.
  std::erase_if(surfaces_, [](const std::weak_ptr<Surface>& s) { return s.expired(); });
  surfaces_.push_back(surface);
  *out = std::move(surface);
  return S_OK;
}

HRESULT VideoDevice::CreateOffScreenSurface(int width, int height, std::shared_ptr<Surface>* out) {
  for (Refusal& refusal : refusals_) {
    // Used-up entries stay in the list with count 0 and are passed over, so a later entry for the
    // same size can still match.
    if (refusal.count == 0 || refusal.width != width || refusal.height != height) continue;
    // A negative count is left alone and so refuses for good; a count of 2 refuses twice, then
    // lets the third request through.
    if (refusal.count > 0) --refusal.count;
    if (out) out->reset();
    return E_OUTOFMEMORY;
  }
  return MakeSurface(width, height, Surface::Role::OffScreen, out);
}

void VideoDevice::RefuseSurfaces(int width, int height, int count) {
  refusals_.push_back({width, height, count});
}

HRESULT VideoDevice::CreatePrimarySurface(std::uint32_t backBufferCount,
                                          std::shared_ptr<Surface>* out) {
  if (!out) return E_POINTER;
  out->reset();
  if (backBufferCount > 1) return E_INVALIDARG;
  std::shared_ptr<Surface> primary;
  if (HRESULT hr = MakeSurface(screenWidth_, screenHeight_, Surface::Role::Primary, &primary);
      Failed(hr))
    return hr;
  if (backBufferCount == 1) {
    // The back buffer goes straight into the primary. If it fails, the local primary is released
    // and the caller's pointer stays null.
    if (HRESULT hr =
            MakeSurface(screenWidth_, screenHeight_, Surface::Role::BackBuffer, &primary->back_);
        Failed(hr))
      return hr;
  }
  // A weak link: the primary can find its device without keeping it alive.
  primary->device_ = weak_from_this();
  *out = std::move(primary);
  return S_OK;
}

HRESULT VideoDevice::SetDisplayMode(int width, int height, int bitsPerPixel) {
  // Everything is checked before anything is stored, so a refused mode leaves the current one in
  // force.
  const auto format = PixelFormatFromBits(bitsPerPixel);
  if (!format || width <= 0 || height <= 0) return DDERR_INVALIDMODE;
  format_ = *format;
  screenWidth_ = width;
  screenHeight_ = height;
  return S_OK;
}

void VideoDevice::LoseAllSurfaces() {
  for (const auto& weak : surfaces_) {
    if (auto surface = weak.lock()) surface->MarkLost();
  }
}

bool VideoDevice::TakePendingFlip() {
  if (pendingFlips_ <= 0) return false;
  --pendingFlips_;
  return true;
}

}  // namespace platform
