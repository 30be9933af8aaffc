// One surface of the store: pixel memory in the device's format, an optional
// source colour key, a lock, and memory that can be lost and restored.
// Stands where the game's design has a DirectDraw surface; held by
// std::shared_ptr (a wrapper and a back-buffer alias may share one).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "base/hresult.h"
#include "platform/video/blt_flags.h"
#include "platform/video/changed_area.h"
#include "platform/video/geometry.h"
#include "platform/video/pixel_format.h"
#include "platform/video/sdl_surface_ptr.h"

namespace platform {

class VideoDevice;

struct SurfaceDesc {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t pitch = 0;
  std::uint32_t bitsPerPixel = 0;
  // First byte of the memory while locked; null otherwise.
  void* bits = nullptr;
};

class Surface {
 public:
  enum class Role { OffScreen, Primary, BackBuffer };

  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  PixelFormat Format() const { return format_; }
  int Width() const { return pixels_->w; }
  int Height() const { return pixels_->h; }
  // The pixel memory as SDL sees it, for the display and the font code.
  // Stays owned by the surface; a Flip without screen exchanges it with
  // the back buffer's.
  SDL_Surface* Raw() const { return pixels_.get(); }
  // Size, pitch and depth; bits is null (see Lock).
  SurfaceDesc Describe() const;
  // The raw pixel value of a colour in this surface's format.
  std::uint32_t MapRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;

  // Copies a rectangle of `src` (null: all of it) onto `dstRect` (null: all
  // of this surface), scaled when the sizes differ. Flags: DDBLT_COLORFILL
  // fills with fx->fillColor instead (no source); DDBLT_KEYSRC skips source
  // pixels equal to the source's key; DDBLT_WAIT and DDBLT_ROP (SRCCOPY
  // only) are accepted. A rectangle not wholly inside its surface is refused
  // with DDERR_INVALIDRECT and draws nothing. On a primary whose device has a
  // screen, a copy with a source shows the source instead of copying it.
  HRESULT Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
              const BltFx* fx);
  // Unscaled copy of `srcRect` (null: all of `src`) to the point x, y, with
  // DDBLTFAST_SRCCOLORKEY honoured; same refusals as Blt.
  HRESULT BltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                  std::uint32_t flags);
  // Fills `rect` (null: everything) with a raw pixel value.
  HRESULT Fill(const Rect* rect, std::uint32_t raw);
  // Converts and scales all of `image` (any SDL format) into `dstRect`.
  HRESULT DrawImage(SDL_Surface* image, const Rect& dstRect);

  // Only DDCKEY_SRCBLT is known (E_NOTIMPL otherwise); null key clears it.
  HRESULT SetColorKey(std::uint32_t flags, const ColorKey* key);
  // DDERR_NOCOLORKEY when none was set.
  HRESULT GetColorKey(std::uint32_t flags, ColorKey* key) const;

  // Locks the whole surface: desc gets the memory and pitch. A locked
  // surface refuses copies, fills and flips with DDERR_SURFACEBUSY until
  // Unlock; a second Lock is refused the same way. `writes` is where the
  // caller will write (null: anywhere), for the change tracking below.
  HRESULT Lock(SurfaceDesc* desc, const Rect* writes = nullptr);
  // DDERR_NOTLOCKED when not locked.
  HRESULT Unlock();
  bool IsLocked() const { return locked_; }

  // S_OK while the memory is there, DDERR_SURFACELOST after it was lost.
  HRESULT IsLost() const;
  // Gives the memory back (not the picture). A primary restores its chain.
  HRESULT Restore();
  // Test and device seam: loses the memory; a primary loses its chain.
  void MarkLost();

  // Change tracking, off until asked for: while on, every fill, copy,
  // image, lock, flip and restore records what it may have written, so
  // that the picture can be brought up to date (or shown) by its changed
  // parts only. Turning it on counts the whole surface as changed.
  void TrackChanges(bool on);
  bool TracksChanges() const { return tracking_; }
  // What was written since the last call, and a fresh start.
  ChangedArea TakeChanges();

  // The back buffer of a primary's flipping chain (caps DDSCAPS_BACKBUFFER);
  // DDERR_NOTFOUND otherwise, with *out cleared.
  HRESULT GetAttachedSurface(std::uint32_t caps, std::shared_ptr<Surface>* out) const;
  // Primary with a back buffer only (DDERR_NOTFLIPPABLE). With a screen the
  // back buffer is shown; without one the two exchange their pixels.
  HRESULT Flip();

 private:
  friend class VideoDevice;
  Surface(SdlSurfacePtr pixels, PixelFormat format, Role role);

  HRESULT CheckUsable() const;
  bool Contains(const Rect& rect) const;
  HRESULT CopyFrom(const Rect& dst, Surface& src, const Rect& srcRect, bool keyed);
  HRESULT ShowOnScreen(Surface& src);
  void Changed(const Rect& rect) {
    if (tracking_) changes_.Add(rect);
  }
  void ChangedAll() {
    if (tracking_) changes_.AddAll();
  }

  SdlSurfacePtr pixels_;
  PixelFormat format_;
  Role role_;
  bool lost_ = false;
  bool locked_ = false;
  bool tracking_ = false;
  ChangedArea changes_;
  std::optional<std::uint32_t> colorKey_;
  std::shared_ptr<Surface> back_;      // a primary's flipping chain
  std::weak_ptr<VideoDevice> device_;  // a primary's device, for its screen
};

}  // namespace platform
