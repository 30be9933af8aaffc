#include "platform/display/display.h"

#include <SDL_hints.h>
#include <SDL_render.h>

#include <utility>

#include "platform/display/renderer_choice.h"
#include "platform/display/texture_presenter.h"
#include "platform/display/window_surface_presenter.h"
#include "platform/video/pixel_format.h"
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

bool SupportedDepth(int bitsPerPixel) {
  return PixelFormatFromBits(bitsPerPixel).has_value();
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
  std::unique_ptr<Presenter> presenter;
  if (renderer) {
    presenter = std::make_unique<TexturePresenter>(std::move(renderer),
                                                   SDL_GetWindowPixelFormat(window.get()));
  } else {
    presenter = std::make_unique<WindowSurfacePresenter>(window.get());
  }
  return std::unique_ptr<Display>(
      new Display(std::move(window), std::move(presenter), std::move(seam)));
}

Display::Display(std::shared_ptr<SDL_Window> window, std::unique_ptr<Presenter> presenter,
                 std::shared_ptr<DisplaySeam> seam)
    : window_(std::move(window)), presenter_(std::move(presenter)), seam_(std::move(seam)) {
  const bool vsync = presenter_->VSync();
  if (seam_ && seam_->PacedClock()) {
    pacer_.emplace(RefreshRate(window_.get()), seam_->PacedClock(), seam_->PacedSleeper());
  } else if (!vsync && HasScreen()) {
    pacer_.emplace(RefreshRate(window_.get()));
  } else if (vsync && HasScreen()) {
    blank_.emplace(RefreshRate(window_.get()));
  }
}

Display::~Display() {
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
    presenter_->Forget();
    return DDERR_SURFACELOST;
  }
  if (HRESULT hr = presenter_->Draw(frame, changed); Failed(hr)) return hr;
  if (seam_) {
    if (HRESULT hr = KeepOutput(); Failed(hr)) return hr;
  }
  Pace();
  if (blank_) blank_->BeforePresent();
  const HRESULT hr = presenter_->Reveal();
  if (blank_) blank_->AfterPresent();
  return hr;
}

HRESULT Display::KeepOutput() {
  SdlSurfacePtr copy;
  if (HRESULT hr = presenter_->ReadOutput(&copy); Failed(hr)) return hr;
  seam_->KeepFrame(std::move(copy));
  return S_OK;
}

}  // namespace platform
