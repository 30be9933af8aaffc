#include "platform/display/display.h"

#include <SDL_hints.h>
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/display/picture_fit.h"
#include "platform/display/renderer_choice.h"
#include "platform/video/video_result.h"

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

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

// A GL renderer's context is current right after it was made, so its
// name can be asked.
bool DrawsOnGraphicsProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return false;
  if (SDL_strncmp(info.name, "opengl", 6) != 0) return true;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name != nullptr && !IsSoftwareGl(reinterpret_cast<const char*>(name));
}

// A driver without a screen (the headless ones of the tests) has no
// refresh to keep pace with.
bool HasScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
         SDL_strcmp(driver, "offscreen") != 0;
}

int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) return mode.refresh_rate;
  return 0;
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

// Copies (and converts) the `area` of `frame` to `x`, `y` of the memory
// at `pixels` in `format`.
bool CopyArea(SDL_Surface* frame, const SDL_Rect& area, void* pixels, int pitch, Uint32 format,
              int x, int y) {
  const int fromBytes = frame->format->BytesPerPixel;
  const int toBytes = SDL_BYTESPERPIXEL(format);
  const auto* from = static_cast<const std::uint8_t*>(frame->pixels) +
                     static_cast<std::ptrdiff_t>(area.y) * frame->pitch +
                     static_cast<std::ptrdiff_t>(area.x) * fromBytes;
  auto* to = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch +
             static_cast<std::ptrdiff_t>(x) * toBytes;
  return SDL_ConvertPixels(area.w, area.h, frame->format->format, from, frame->pitch, format, to,
                           pitch) == 0;
}

}  // namespace

std::unique_ptr<Display> Display::Create(SDL_Window* window, std::shared_ptr<DisplaySeam> seam) {
  // Not owned: a share that deletes nothing.
  return Create(std::shared_ptr<SDL_Window>(window, [](SDL_Window*) {}), std::move(seam));
}

std::unique_ptr<Display> Display::Create(std::shared_ptr<SDL_Window> window,
                                         std::shared_ptr<DisplaySeam> seam) {
  if (window == nullptr) return nullptr;
  // SDL reads it once, at the first window surface: without it, on X11
  // that surface is itself a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool preferTexture = seam && seam->PrefersTexture();
  RendererPtr renderer;
  if (preferTexture || MayHaveHardwareGl(window.get())) {
    renderer = MakeRenderer(window.get());
    // Drawn on the processor anyway: copying the frame ourselves is cheaper.
    if (renderer && !preferTexture && !DrawsOnGraphicsProcessor(renderer.get())) renderer.reset();
  }
  if (!renderer && SDL_GetWindowSurface(window.get()) == nullptr) {
    renderer = MakeRenderer(window.get());
    if (!renderer) return nullptr;
  }
  return std::unique_ptr<Display>(
      new Display(std::move(window), std::move(renderer), std::move(seam)));
}

Display::Display(std::shared_ptr<SDL_Window> window, RendererPtr renderer,
                 std::shared_ptr<DisplaySeam> seam)
    : window_(std::move(window)), renderer_(std::move(renderer)), seam_(std::move(seam)) {
  if (renderer_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      textureFormat_ = ChooseTextureFormat(info, SDL_GetWindowPixelFormat(window_.get()));
    }
  } else if (SDL_Surface* screen = SDL_GetWindowSurface(window_.get())) {
    textureFormat_ = screen->format->format;
  }
  if (seam_ && seam_->PacedClock()) {
    pacer_.emplace(RefreshRate(window_.get()), seam_->PacedClock(), seam_->PacedSleeper());
  } else if (!vsync_ && HasScreen()) {
    pacer_.emplace(RefreshRate(window_.get()));
  } else if (vsync_ && HasScreen()) {
    blank_.emplace(RefreshRate(window_.get()));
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
  if (windowedMaximized_) {
    // X11 leaves full screen to the normal size, however it was before.
    SDL_MaximizeWindow(window_.get());
  } else if (windowedWidth_ > 0 && windowedHeight_ > 0) {
    // Not every video driver gives the old size back by itself.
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
    windowedMaximized_ = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return E_FAIL;
  }
  fullScreen_ = true;
  bitsPerPixel_ = bitsPerPixel;
  return S_OK;
}

void Display::WaitForFrame() {
  if (pacer_) {
    // The first frame of a display is not held back by what was shown
    // before it (the paint of a new window, still black).
    if (std::exchange(framesBegun_, true)) {
      pacer_->Wait();
    } else {
      pacer_->Restart();
    }
  } else if (blank_) {
    blank_->BeforeFrame();
  }
  waited_ = true;
}

void Display::Pace() {
  const bool waited = std::exchange(waited_, false);
  if (pacer_ && !waited) pacer_->Wait();
}

HRESULT Display::Show(SDL_Surface* frame) {
  return ShowChanges(frame, ChangedArea::All());
}

HRESULT Display::ShowChanges(SDL_Surface* frame, const ChangedArea& changed) {
  if (frame == nullptr) return E_POINTER;
  if (frame->w <= 0 || frame->h <= 0 || frame->pixels == nullptr) return E_INVALIDARG;
  if (seam_ && seam_->TakeLostPresent()) {
    // What changed since the frame before is shown whole by the next one.
    textureStale_ = true;
    shownSurface_ = nullptr;
    return DDERR_SURFACELOST;
  }
  return renderer_ ? ShowThroughTexture(frame, changed) : ShowThroughSurface(frame, changed);
}

// ---- the texture ----------------------------------------------------------

HRESULT Display::UploadFrame(SDL_Surface* frame, const ChangedArea& changed) {
  bool whole = changed.IsAll() || textureStale_;
  // Until this upload is through, the texture is not the last frame.
  textureStale_ = true;
  if (!texture_ || textureWidth_ != frame->w || textureHeight_ != frame->h) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_STREAMING,
                                     frame->w, frame->h));
    if (!texture_) {
      textureWidth_ = textureHeight_ = 0;
      return E_FAIL;
    }
    textureWidth_ = frame->w;
    textureHeight_ = frame->h;
    // Opaque copies only.
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    textureSmooth_.reset();
    whole = true;
  }
  SurfaceLock lock(frame);
  if (!lock.Ok()) return E_FAIL;
  const auto upload = [&](const SDL_Rect& area) {
    void* pixels = nullptr;
    int pitch = 0;
    // The locked part is all that is sent; the rest of the texture stays.
    if (SDL_LockTexture(texture_.get(), &area, &pixels, &pitch) != 0) return false;
    const bool ok = CopyArea(frame, area, pixels, pitch, textureFormat_, 0, 0);
    SDL_UnlockTexture(texture_.get());
    return ok;
  };
  if (whole) {
    if (!upload(SDL_Rect{0, 0, frame->w, frame->h})) return E_FAIL;
  } else {
    for (const Rect& r : changed.Rects()) {
      const Rect part = ClipRect(r, frame->w, frame->h);
      if (part.Width() == 0) continue;
      if (!upload(ToSdl(part))) return E_FAIL;
    }
  }
  textureStale_ = false;
  return S_OK;
}

HRESULT Display::ShowThroughTexture(SDL_Surface* frame, const ChangedArea& changed) {
  if (HRESULT hr = UploadFrame(frame, changed); Failed(hr)) return hr;

  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(renderer) != 0) return E_FAIL;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return E_FAIL;
  const PicturePlace place = PlacePicture(frame->w, frame->h, width, height, scaling_);
  if (textureSmooth_ != place.smooth) {
    SDL_SetTextureScaleMode(texture_.get(),
                            place.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textureSmooth_ = place.smooth;
  }
  if (SDL_RenderCopy(renderer, texture_.get(), nullptr, &place.target) != 0) return E_FAIL;
  // Read back before presenting: after it the back buffer of an
  // accelerated renderer is undefined.
  if (seam_) {
    if (HRESULT hr = KeepOutput(); Failed(hr)) return hr;
  }
  Pace();
  if (blank_) blank_->BeforePresent();
  SDL_RenderPresent(renderer);
  if (blank_) blank_->AfterPresent();
  return S_OK;
}

void Display::SetScaling(PictureScaling scaling) {
  if (scaling == scaling_) return;
  scaling_ = scaling;
  shownSurface_ = nullptr;  // the next show is a whole one
}

// ---- the window surface ------------------------------------------------

SDL_Surface* Display::Staged(SDL_Surface* frame, const SDL_Surface* screen, const Rect& part) {
  if (frame->format->format == screen->format->format) return frame;
  if (!staging_ || staging_->w != frame->w || staging_->h != frame->h ||
      staging_->format->format != screen->format->format) {
    staging_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, screen->format->format));
    if (!staging_) return nullptr;
  }
  const SDL_Rect area = ToSdl(part);
  if (!CopyArea(frame, area, staging_->pixels, staging_->pitch, staging_->format->format, area.x,
                area.y)) {
    return nullptr;
  }
  return staging_.get();
}

HRESULT Display::ShowThroughSurface(SDL_Surface* frame, const ChangedArea& changed) {
  // Asked every time: SDL makes a new one when the window's size changes.
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (screen == nullptr) return E_FAIL;
  const PicturePlace place = PlacePicture(frame->w, frame->h, screen->w, screen->h, scaling_);
  const SDL_Rect& target = place.target;
  if (target.w <= 0 || target.h <= 0) return E_FAIL;
  const bool unscaled = target.w == frame->w && target.h == frame->h;
  // A scaled picture is scaled here, part by part, onto any screen of four
  // bytes a pixel (a frame of another format through a converted copy);
  // on others SDL scales it whole.
  const bool scaledHere = !unscaled && screen->format->BytesPerPixel == 4;
  const SDL_Point frameSize{frame->w, frame->h};
  // Anything but the same picture in the same place starts from scratch.
  const bool whole = changed.IsAll() || (!unscaled && !scaledHere) || screen != shownSurface_ ||
                     !SDL_RectEquals(&target, &shownTarget_) || frameSize.x != shownFrame_.x ||
                     frameSize.y != shownFrame_.y;
  // Until this show is through, the window is not known to hold a frame.
  shownSurface_ = nullptr;

  SurfaceLock frameLock(frame);
  SurfaceLock screenLock(screen);
  if (!frameLock.Ok() || !screenLock.Ok()) return E_FAIL;
  const auto scale = [&](const Rect& part) {
    SDL_Surface* source = Staged(frame, screen, part);
    if (source == nullptr) return std::optional<SDL_Rect>();
    return std::optional<SDL_Rect>(scaler_.ScalePart(source, part, screen, target, place.smooth));
  };
  std::array<SDL_Rect, ChangedArea::kMaxRects> parts{};
  int count = 0;
  if (whole) {
    // The bars first, then the picture.
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, screen->w, target.y},
        {0, target.y + target.h, screen->w, screen->h - target.y - target.h},
        {0, target.y, target.x, target.h},
        {target.x + target.w, target.y, screen->w - target.x - target.w, target.h},
    };
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, black);
    }
    if (unscaled) {
      if (!CopyArea(frame, SDL_Rect{0, 0, frame->w, frame->h}, screen->pixels, screen->pitch,
                    screen->format->format, target.x, target.y)) {
        return E_FAIL;
      }
    } else if (scaledHere) {
      if (!scale(Rect{0, 0, frame->w, frame->h})) return E_FAIL;
    } else {
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      SDL_GetSurfaceBlendMode(frame, &mode);
      SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
      SDL_Rect to = target;
      const int rc = SDL_BlitScaled(frame, nullptr, screen, &to);
      SDL_SetSurfaceBlendMode(frame, mode);
      if (rc != 0) return E_FAIL;
    }
  } else {
    for (const Rect& r : changed.Rects()) {
      const Rect part = ClipRect(r, frame->w, frame->h);
      if (part.Width() == 0) continue;
      if (scaledHere) {
        const std::optional<SDL_Rect> shown = scale(part);
        if (!shown) return E_FAIL;
        if (shown->w > 0 && shown->h > 0) parts[static_cast<std::size_t>(count++)] = *shown;
        continue;
      }
      const SDL_Rect area = ToSdl(part);
      if (!CopyArea(frame, area, screen->pixels, screen->pitch, screen->format->format,
                    target.x + area.x, target.y + area.y)) {
        return E_FAIL;
      }
      parts[static_cast<std::size_t>(count++)] = {target.x + area.x, target.y + area.y, area.w,
                                                  area.h};
    }
  }
  shownSurface_ = screen;
  shownTarget_ = target;
  shownFrame_ = frameSize;
  if (seam_) {
    if (HRESULT hr = KeepOutput(); Failed(hr)) return hr;
  }
  Pace();
  if (whole) return SDL_UpdateWindowSurface(window_.get()) == 0 ? S_OK : E_FAIL;
  if (count == 0) return S_OK;
  return SDL_UpdateWindowSurfaceRects(window_.get(), parts.data(), count) == 0 ? S_OK : E_FAIL;
}

HRESULT Display::KeepOutput() {
  FrameSurfacePtr copy;
  if (renderer_) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) return E_FAIL;
    copy.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!copy) return E_OUTOFMEMORY;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, copy->pixels,
                             copy->pitch) != 0) {
      return E_FAIL;
    }
  } else {
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (screen == nullptr) return E_FAIL;
    copy.reset(SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGB888, 0));
    if (!copy) return E_OUTOFMEMORY;
  }
  seam_->KeepFrame(std::move(copy));
  return S_OK;
}

}  // namespace platform
