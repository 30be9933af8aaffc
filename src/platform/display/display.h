// The screen of the game on SDL: shows frames from the surface store in a
// top-level window, by one of two ways chosen when the display is made:
// - a renderer's streaming texture, where the renderer draws on a graphics
//   processor (it scales for nothing and waits for vsync);
// - SDL's window surface with framebuffer acceleration off (X11 shared
//   memory), where the only renderer is drawn on the processor (SDL's own
//   software renderer, or a software GL such as llvmpipe): the frame is
//   copied there, no texture, no GL.
// Either way only the changed parts of a frame are uploaded, and where
// nothing waits for the display's refresh a pacer does. The wait comes
// before the frame (WaitForFrame), so that what the frame reads after it
// is on the screen at once; a show that no wait came before waits itself.
//
// In a window and full-screen alike the frame keeps its aspect on the
// drawable (pixels, not window units, for a sharp picture on HiDPI
// screens): a whole multiple between black bars, or smoothly scaled to the
// largest size that fits (PlacePicture). Full-screen is a borderless
// desktop full-screen window on the window's own display; the monitor's
// own mode is never changed, so nothing is left to restore after a crash.
//
// Everything here runs on the window's thread.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>

#include "base/hresult.h"
#include "platform/display/display_seam.h"
#include "platform/display/frame_pacer.h"
#include "platform/display/presenter.h"
#include "platform/display/vblank_wait.h"
#include "platform/video/changed_area.h"
#include "platform/video/screen.h"

namespace platform {

class Display final : public Screen {
 public:
  using Path = Presenter::Path;

  // Takes `window` (not owned, must outlive the display) for presentation.
  // Null when neither way can be set up. `seam` may be null.
  static std::unique_ptr<Display> Create(SDL_Window* window,
                                         std::shared_ptr<DisplaySeam> seam = nullptr);
  // The same on a shared window, which the display then keeps alive until
  // its renderer is gone.
  static std::unique_ptr<Display> Create(std::shared_ptr<SDL_Window> window,
                                         std::shared_ptr<DisplaySeam> seam = nullptr);
  // Leaves full-screen if it was taken.
  ~Display() override;

  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Back to a normal window of the size it had before full-screen, or
  // maximised again if it was.
  HRESULT SetWindowed();
  // A `width` x `height` picture at `bitsPerPixel` (16, 24 or 32) filling
  // the window's display (frames are placed by their own size). E_INVALIDARG
  // for a size that is not positive,
  // DDERR_INVALIDMODE for another depth or one the seam refuses, E_FAIL
  // when SDL cannot make the window full-screen.
  HRESULT SetFullScreen(int width, int height, int bitsPerPixel);

  // Converts `frame` (any 16, 24 or 32 bpp format; not kept) and shows it.
  // E_POINTER for null, E_INVALIDARG for an empty frame, DDERR_SURFACELOST
  // when the seam loses it, E_FAIL when SDL fails.
  HRESULT Show(SDL_Surface* frame) override;
  // The same, uploading only `changed` where the way allows.
  HRESULT ShowChanges(SDL_Surface* frame, const ChangedArea& changed) override;
  // Call before reading the input of a frame: waits for the beat at which
  // that frame is to be shown (the pacer's; with vsync, until just before
  // the coming blank), so that the show which follows does not wait again.
  void WaitForFrame();

  Path Way() const { return presenter_->Way(); }
  bool FullScreen() const { return fullScreen_; }
  // The full-screen depth; 0 when windowed.
  int BitsPerPixel() const { return fullScreen_ ? bitsPerPixel_ : 0; }
  bool Paced() const { return pacer_.has_value(); }
  // The format frames are converted to: the texture's, or the window
  // surface's.
  Uint32 TextureFormat() const { return presenter_->Format(); }
  SDL_Window* Window() const { return window_.get(); }

 private:
  Display(std::shared_ptr<SDL_Window> window, std::unique_ptr<Presenter> presenter,
          std::shared_ptr<DisplaySeam> seam);
  HRESULT KeepOutput();
  void Pace();

  std::shared_ptr<SDL_Window> window_;  // outlives the presenter's renderer
  std::unique_ptr<Presenter> presenter_;
  std::shared_ptr<DisplaySeam> seam_;
  std::optional<FramePacer> pacer_;
  std::optional<VBlankWait> blank_;  // with vsync, on a real screen
  bool waited_ = false;              // WaitForFrame came since the last show
  bool framesBegun_ = false;         // WaitForFrame came once
  bool fullScreen_ = false;
  int bitsPerPixel_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool windowedMaximized_ = false;
};

}  // namespace platform
