#include "platform/display/display.h"

#include <SDL_render.h>

#include <utility>

#include "platform/display/picture_fit.h"
#include "platform/video/video_result.h"

namespace platform {

namespace {

// Vsync is asked for, never required: the dummy and some X servers have
// none, and the game must run there too.
RendererPtr MakeRenderer(SDL_Window* window) {
  for (Uint32 flags :
       {Uint32{SDL_RENDERER_PRESENTVSYNC}, Uint32{0}, Uint32{SDL_RENDERER_SOFTWARE}}) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
      return RendererPtr(renderer);
    }
  }
  return nullptr;
}

bool Supports(const SDL_RendererInfo& info, Uint32 format) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == format) return true;
  }
  return false;
}

// The window's own format saves the renderer a conversion on every
// present; XRGB8888 is the next best and what SDL converts from fastest.
Uint32 ChooseTextureFormat(const SDL_RendererInfo& info, Uint32 windowFormat) {
  if (windowFormat != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(windowFormat) &&
      !SDL_ISPIXELFORMAT_FOURCC(windowFormat) && !SDL_ISPIXELFORMAT_ALPHA(windowFormat) &&
      Supports(info, windowFormat)) {
    return windowFormat;
  }
  return SDL_PIXELFORMAT_RGB888;
}

bool SupportedDepth(int bitsPerPixel) {
  return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// Locks a surface that needs it for the life of the object.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    locked_ = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    ok_ = !SDL_MUSTLOCK(surface) || locked_;
  }
  ~SurfaceLock() {
    if (locked_) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;
  bool Ok() const { return ok_; }

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
  bool ok_ = false;
};

}  // namespace

std::unique_ptr<Display> Display::Create(SDL_Window* window, std::shared_ptr<DisplaySeam> seam) {
  // Not owned: a share that deletes nothing.
  return Create(std::shared_ptr<SDL_Window>(window, [](SDL_Window*) {}), std::move(seam));
}

std::unique_ptr<Display> Display::Create(std::shared_ptr<SDL_Window> window,
                                         std::shared_ptr<DisplaySeam> seam) {
  if (window == nullptr) return nullptr;
  RendererPtr renderer = MakeRenderer(window.get());
  if (!renderer) return nullptr;
  return std::unique_ptr<Display>(
      new Display(std::move(window), std::move(renderer), std::move(seam)));
}

Display::Display(std::shared_ptr<SDL_Window> window, RendererPtr renderer,
                 std::shared_ptr<DisplaySeam> seam)
    : window_(std::move(window)), renderer_(std::move(renderer)), seam_(std::move(seam)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    textureFormat_ = ChooseTextureFormat(info, SDL_GetWindowPixelFormat(window_.get()));
  }
}

Display::~Display() {
  // The texture belongs to the renderer and must go first.
  texture_.reset();
  SetWindowed();
}

HRESULT Display::SetWindowed() {
  if (!fullScreen_) return S_OK;
  if (SDL_SetWindowFullscreen(window_.get(), 0) != 0) return E_FAIL;
  fullScreen_ = false;
  // Not every video driver gives the old size back by itself.
  if (windowedWidth_ > 0 && windowedHeight_ > 0) {
    SDL_SetWindowSize(window_.get(), windowedWidth_, windowedHeight_);
  }
  return S_OK;
}

HRESULT Display::SetFullScreen(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  if (!SupportedDepth(bitsPerPixel) || (seam_ && seam_->Refuses(bitsPerPixel))) {
    return DDERR_INVALIDMODE;
  }
  if (!fullScreen_) {
    SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return E_FAIL;
  }
  fullScreen_ = true;
  pictureWidth_ = width;
  pictureHeight_ = height;
  bitsPerPixel_ = bitsPerPixel;
  return S_OK;
}

HRESULT Display::UploadFrame(SDL_Surface* frame) {
  if (!texture_ || textureWidth_ != frame->w || textureHeight_ != frame->h) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_STREAMING,
                                     frame->w, frame->h));
    if (!texture_) {
      textureWidth_ = textureHeight_ = 0;
      return E_FAIL;
    }
    textureWidth_ = frame->w;
    textureHeight_ = frame->h;
    // Opaque copies only, and a stretched picture keeps hard pixel edges.
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  }
  SurfaceLock lock(frame);
  if (!lock.Ok()) return E_FAIL;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return E_FAIL;
  // One call covers both the same-format row copy and the 16/24 bpp
  // conversion.
  const int converted = SDL_ConvertPixels(frame->w, frame->h, frame->format->format, frame->pixels,
                                          frame->pitch, textureFormat_, pixels, pitch);
  SDL_UnlockTexture(texture_.get());
  return converted == 0 ? S_OK : E_FAIL;
}

HRESULT Display::KeepOutput() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) return E_FAIL;
  FrameSurfacePtr copy(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!copy) return E_OUTOFMEMORY;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, copy->pixels,
                           copy->pitch) != 0) {
    return E_FAIL;
  }
  seam_->KeepFrame(std::move(copy));
  return S_OK;
}

HRESULT Display::Show(SDL_Surface* frame) {
  if (frame == nullptr) return E_POINTER;
  if (frame->w <= 0 || frame->h <= 0 || frame->pixels == nullptr) return E_INVALIDARG;
  if (seam_ && seam_->TakeLostPresent()) return DDERR_SURFACELOST;

  if (HRESULT hr = UploadFrame(frame); Failed(hr)) return hr;

  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(renderer) != 0) return E_FAIL;
  SDL_Rect target{};
  const SDL_Rect* where = nullptr;  // windowed: the whole client area
  if (fullScreen_) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return E_FAIL;
    target = FitPicture(pictureWidth_, pictureHeight_, width, height);
    where = &target;
  }
  if (SDL_RenderCopy(renderer, texture_.get(), nullptr, where) != 0) return E_FAIL;
  // Read back before presenting: after it the back buffer of an
  // accelerated renderer is undefined.
  if (seam_) {
    if (HRESULT hr = KeepOutput(); Failed(hr)) return hr;
  }
  SDL_RenderPresent(renderer);
  return S_OK;
}

}  // namespace platform
