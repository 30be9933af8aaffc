// The display device of the surface store: it makes surfaces in its pixel
// format and knows the screen mode. It exists without any window (tests
// choose a format); a Screen, when set, is where presented frames go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/hresult.h"
#include "platform/video/changed_area.h"
#include "platform/video/pixel_format.h"
#include "platform/video/surface.h"

namespace platform {

class Screen;

class VideoDevice : public std::enable_shared_from_this<VideoDevice> {
 public:
  // Never null.
  static std::shared_ptr<VideoDevice> Create(PixelFormat format = PixelFormat::Xrgb8888,
                                             int screenWidth = 800, int screenHeight = 600);

  PixelFormat Format() const { return format_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // An off-screen surface in the device's format, contents undefined.
  // E_INVALIDARG for a side of 0 or less, E_OUTOFMEMORY for a size the
  // store will not hold; *out stays null on failure.
  HRESULT CreateOffScreenSurface(int width, int height, std::shared_ptr<Surface>* out);
  // The primary surface, screen-sized, with 0 or 1 back buffers attached
  // (E_INVALIDARG for more).
  HRESULT CreatePrimarySurface(std::uint32_t backBufferCount, std::shared_ptr<Surface>* out);

  // Null removes the screen; presentation then stays in the primary's pixels.
  void SetScreen(std::shared_ptr<Screen> screen) { screen_ = std::move(screen); }
  Screen* GetScreen() const { return screen_.get(); }

  // Sets the screen size and the format of later surfaces. DDERR_INVALIDMODE
  // for a depth other than 16, 24, 32 or a side of 0 or less. (A depth the
  // screen refuses is refused by the display, before the device is asked;
  // tests refuse one through DisplaySeam::RefuseDepth.)
  HRESULT SetDisplayMode(int width, int height, int bitsPerPixel);

  // Where the next frame shown may differ from the one shown before (all
  // of it unless said); the next show takes it and the one after is whole
  // again.
  void SetPresentArea(const ChangedArea& area) { presentArea_ = area; }
  ChangedArea TakePresentArea() {
    ChangedArea area = presentArea_;
    presentArea_ = ChangedArea::All();
    return area;
  }

  // Loses the memory of every surface made here that still exists (what
  // another program taking the screen does).
  void LoseAllSurfaces();
  // Test seam: the next `count` flips answer DDERR_WASSTILLDRAWING.
  void DelayNextFlips(int count) { pendingFlips_ = count; }
  // Test seam: the next `count` off-screen surfaces of exactly width x
  // height answer E_OUTOFMEMORY (what a store that is full does); a
  // negative count refuses every one from now on.
  void RefuseSurfaces(int width, int height, int count = -1);
  // Used by Flip: true (and one fewer pending) while flips are delayed.
  bool TakePendingFlip();

 private:
  VideoDevice(PixelFormat format, int screenWidth, int screenHeight);
  HRESULT MakeSurface(int width, int height, Surface::Role role, std::shared_ptr<Surface>* out);

  PixelFormat format_;
  int screenWidth_;
  int screenHeight_;
  std::shared_ptr<Screen> screen_;
  int pendingFlips_ = 0;
  ChangedArea presentArea_ = ChangedArea::All();
  struct Refusal {
    int width;
    int height;
    int count;
  };
  std::vector<Refusal> refusals_;
  std::vector<std::weak_ptr<Surface>> surfaces_;
};

}  // namespace platform
