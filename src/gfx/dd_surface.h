// The game's wrappers of one store surface: DDSurface (the primary, the back
// buffer) and DDOffScreenSurface (every image). Virtual slots keep the
// game's order: destructor, Attach, Detach, CreatePrimary, ReleaseSurface,
// RestoreIfLost, then CreateFromBitmap and Create in the off-screen kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "base/hresult.h"
#include "platform/video/geometry.h"
#include "platform/video/surface.h"
#include "platform/video/video_device.h"

struct LockedPixels;

// Where the client area of the surface's window lies on the screen; asked
// at every use, so a moved window is followed.
using ClientOrigin = std::function<Point()>;

class DDSurface {
 public:
  DDSurface() = default;
  DDSurface(const DDSurface&) = delete;
  DDSurface& operator=(const DDSurface&) = delete;
  virtual ~DDSurface() = default;

  // False (wrapper unchanged) if one is already held or `surface` is null;
  // otherwise shares it and reads its description.
  virtual bool Attach(std::shared_ptr<platform::Surface> surface);
  // False if `out` is null; otherwise hands the surface out and empties the
  // wrapper.
  virtual bool Detach(std::shared_ptr<platform::Surface>* out);
  // -1 for a null device; otherwise the device's result. Back buffers: 0 or 1.
  virtual HRESULT CreatePrimary(platform::VideoDevice* device, std::uint32_t backBufferCount);
  // Empties the wrapper; it can be created again.
  virtual void ReleaseSurface();
  // E_FAIL when empty; S_OK when the memory is there; else Restore's result.
  // Restoring brings back memory, not the picture.
  virtual HRESULT RestoreIfLost();

  // The held surface, or null. Owned by the wrapper (and any alias).
  platform::Surface* Interface() const { return surface_.get(); }
  const std::shared_ptr<platform::Surface>& SharedInterface() const { return surface_; }
  // Width, height, pitch and depth since creation; bits while locked
  // through LockSurface.
  const platform::SurfaceDesc& Desc() const { return desc_; }

  // Only the primary in windowed mode has a window; rectangles given in its
  // client coordinates are then moved by the client area's screen position.
  void SetWindow(ClientOrigin origin) { window_ = std::move(origin); }
  bool HasWindow() const { return static_cast<bool>(window_); }
  Point WindowOrigin() const { return window_ ? window_() : Point{}; }
  Rect ClientToScreen(const Rect& rect) const;

 protected:
  // Takes `surface` (null: nothing) and refreshes the description.
  void Adopt(std::shared_ptr<platform::Surface> surface);

 private:
  friend bool LockSurface(DDSurface* surface, LockedPixels& pixels, const Rect* writes);
  friend HRESULT UnlockSurface(DDSurface* surface);

  std::shared_ptr<platform::Surface> surface_;
  platform::SurfaceDesc desc_;
  ClientOrigin window_;
};

class DDOffScreenSurface : public DDSurface {
 public:
  // Off-screen surfaces are never primary: E_NOTIMPL.
  HRESULT CreatePrimary(platform::VideoDevice* device, std::uint32_t backBufferCount) override;
  // E_INVALIDARG for a null device, an empty or malformed DIB (nothing is
  // created then); else the creation's failure or DrawDibToSurface's result.
  virtual HRESULT CreateFromBitmap(platform::VideoDevice* device,
                                   std::span<const std::uint8_t> dib);
  // -1 for a null device; otherwise the device's result.
  virtual HRESULT Create(platform::VideoDevice* device, int width, int height);
};
