// The screen of the game on SDL: shows frames from the surface store in a
// top-level window through a renderer with a streaming texture.
//
// Windowed, a frame is stretched over the whole client area. Full-screen is
// a borderless desktop full-screen window on the window's own display; the
// picture keeps its aspect and black bars fill the rest. The monitor's own
// mode is never changed, so nothing is left to restore after a crash.
//
// Everything here runs on the window's thread.
#pragma once

#include <SDL_video.h>

#include <memory>

#include "base/hresult.h"
#include "platform/display/display_seam.h"
#include "platform/display/sdl_render_handles.h"
#include "platform/video/screen.h"

namespace platform {

class Display final : public Screen {
 public:
  // Takes `window` (not owned, must outlive the display) for presentation:
  // a renderer with vsync asked for, the best SDL offers, else software.
  // Null when no renderer can be made. `seam` may be null.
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

  // Back to a normal window of the size it had before full-screen.
  HRESULT SetWindowed();
  // A `width` x `height` picture at `bitsPerPixel` (16, 24 or 32) filling
  // the window's display. E_INVALIDARG for a size that is not positive,
  // DDERR_INVALIDMODE for another depth or one the seam refuses, E_FAIL
  // when SDL cannot make the window full-screen.
  HRESULT SetFullScreen(int width, int height, int bitsPerPixel);

  // Converts `frame` (any 16, 24 or 32 bpp format; not kept) into the
  // texture and presents it, waiting for vsync when the renderer does.
  // E_POINTER for null, E_INVALIDARG for an empty frame, DDERR_SURFACELOST
  // when the seam loses it, E_FAIL when SDL fails.
  HRESULT Show(SDL_Surface* frame) override;

  bool FullScreen() const { return fullScreen_; }
  // The full-screen depth; 0 when windowed.
  int BitsPerPixel() const { return fullScreen_ ? bitsPerPixel_ : 0; }
  bool VSync() const { return vsync_; }
  Uint32 TextureFormat() const { return textureFormat_; }
  SDL_Window* Window() const { return window_.get(); }

 private:
  Display(std::shared_ptr<SDL_Window> window, RendererPtr renderer,
          std::shared_ptr<DisplaySeam> seam);
  HRESULT UploadFrame(SDL_Surface* frame);
  HRESULT KeepOutput();

  std::shared_ptr<SDL_Window> window_;  // outlives the renderer made on it
  RendererPtr renderer_;
  std::shared_ptr<DisplaySeam> seam_;
  TexturePtr texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Uint32 textureFormat_ = SDL_PIXELFORMAT_RGB888;
  bool vsync_ = false;
  bool fullScreen_ = false;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  int bitsPerPixel_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
};

}  // namespace platform
