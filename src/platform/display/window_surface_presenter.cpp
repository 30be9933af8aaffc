/*
 * Draws frames straight into the window's surface and then has SDL show what was touched. Draw
 * finds the picture's place, picks copying, the scaler here or SDL's scaling, and decides between
 * DrawWhole, which also paints the bars, and DrawChanges, which notes each rectangle it writes.
 * Reveal relies on what the last Draw left in `revealWhole_` and `parts_`. The shown surface,
 * target and frame size are recorded after a successful draw, so a failed one makes the next start
 * from scratch.
 */
#include "platform/display/window_surface_presenter.h"

#include <cstddef>

#include "platform/display/frame_copy.h"

namespace platform {

namespace {

// Top and bottom bars span the screen, side bars just the target's height, so none overlap. A
// 640x480 target centred on 800x600 gets two bars of 800x60 and two of 80x480; bars without area
// are skipped.
void FillBars(SDL_Surface* screen, const SDL_Rect& target) {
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
}

// SDL's own scaling, of the frame as it is (no blending).
bool BlitScaled(SDL_Surface* frame, SDL_Surface* screen, const SDL_Rect& target) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  // The frame is the caller's, so its blend mode is put back after the blit.
  SDL_GetSurfaceBlendMode(frame, &mode);
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  // A copy, because SDL writes the clipped rectangle back into the one it is given.
  SDL_Rect to = target;
  const int rc = SDL_BlitScaled(frame, nullptr, screen, &to);
  SDL_SetSurfaceBlendMode(frame, mode);
  return rc == 0;
}

}  // namespace

WindowSurfacePresenter::WindowSurfacePresenter(SDL_Window* window) : window_(window) {
  if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) format_ = screen->format->format;
}

// After Forget or a failed draw `shownSurface_` is null and cannot match, since Draw has already
// turned a null screen away.
bool WindowSurfacePresenter::SameAsShown(const SDL_Surface* frame, const Placement& at) const {
  return at.screen == shownSurface_ && SDL_RectEquals(&at.place.target, &shownTarget_) &&
         frame->w == shownFrame_.x && frame->h == shownFrame_.y;
}

HRESULT WindowSurfacePresenter::Draw(SDL_Surface* frame, const ChangedArea& changed) {
  Placement at;
  // Asked every time: SDL makes a new one when the window's size changes.
  at.screen = SDL_GetWindowSurface(window_);
  if (at.screen == nullptr) return E_FAIL;
  at.place = PlacePicture(frame->w, frame->h, at.screen->w, at.screen->h);
  const SDL_Rect& target = at.place.target;
  if (target.w <= 0 || target.h <= 0) return E_FAIL;
  if (target.w == frame->w && target.h == frame->h) {
    at.fit = Fit::Unscaled;
  } else {
    // PictureScaler refuses surfaces that are not four bytes a pixel.
    at.fit = at.screen->format->BytesPerPixel == 4 ? Fit::ScaledHere : Fit::ScaledBySdl;
  }
  // Has to come before `shownSurface_` is cleared, or SameAsShown would fail every time.
  revealWhole_ = changed.IsAll() || at.fit == Fit::ScaledBySdl || !SameAsShown(frame, at);
  // Until this draw is through, the window is not known to hold a frame.
  shownSurface_ = nullptr;

  SurfaceLock frameLock(frame);
  SurfaceLock screenLock(at.screen);
  if (!frameLock.Ok() || !screenLock.Ok()) return E_FAIL;
  const HRESULT hr = revealWhole_ ? DrawWhole(frame, at) : DrawChanges(frame, changed, at);
  if (Failed(hr)) return hr;
  shownSurface_ = at.screen;
  shownTarget_ = target;
  shownFrame_ = SDL_Point{frame->w, frame->h};
  return S_OK;
}

HRESULT WindowSurfacePresenter::DrawWhole(SDL_Surface* frame, const Placement& at) {
  const SDL_Rect& target = at.place.target;
  // The bars first, then the picture.
  FillBars(at.screen, target);
  bool ok = false;
  switch (at.fit) {
    case Fit::Unscaled:
      ok = CopyArea(frame, SDL_Rect{0, 0, frame->w, frame->h}, at.screen->pixels, at.screen->pitch,
                    at.screen->format->format, target.x, target.y);
      break;
    case Fit::ScaledHere: {
      // Not used further: after a whole draw Reveal updates the entire window.
      SDL_Rect shown{};
      ok = ScalePart(frame, Rect{0, 0, frame->w, frame->h}, at, &shown);
      break;
    }
    case Fit::ScaledBySdl:
      ok = BlitScaled(frame, at.screen, target);
      break;
  }
  return ok ? S_OK : E_FAIL;
}

HRESULT WindowSurfacePresenter::DrawChanges(SDL_Surface* frame, const ChangedArea& changed,
                                            const Placement& at) {
  const SDL_Rect& target = at.place.target;
  // Reveal passes exactly this many entries of `parts_` to SDL, so the count starts over with each
  // draw.
  partCount_ = 0;
  const auto draw = [&](const Rect& part) {
    SDL_Rect shown{};
    if (at.fit == Fit::ScaledHere) {
      if (!ScalePart(frame, part, at, &shown)) return false;
      // A part can fall between the samples of a shrunken picture; that is success with nothing to
      // reveal.
      if (shown.w <= 0 || shown.h <= 0) return true;
    } else {
      const SDL_Rect area = ToSdl(part);
      if (!CopyArea(frame, area, at.screen->pixels, at.screen->pitch, at.screen->format->format,
                    target.x + area.x, target.y + area.y)) {
        return false;
      }
      // Unscaled, a part just moves by the target's corner: one at (10, 20) with the target at
      // (80, 60) lands at (90, 80).
      shown = {target.x + area.x, target.y + area.y, area.w, area.h};
    }
    parts_[static_cast<std::size_t>(partCount_++)] = shown;
    return true;
  };
  return ForEachChangedPart(changed, frame->w, frame->h, draw) ? S_OK : E_FAIL;
}

bool WindowSurfacePresenter::ScalePart(SDL_Surface* frame, const Rect& part, const Placement& at,
                                       SDL_Rect* shown) {
  SDL_Surface* source = Staged(frame, at.screen, part);
  if (source == nullptr) return false;
  *shown = scaler_.ScalePart(source, ToSdl(part), at.screen, at.place.target, at.place.smooth);
  return true;
}

// Converts no more than `part`, but keeps the copy between calls, since linear scaling also reads
// pixels beside the part. If a later part brings such a neighbour up to date, scaling that part
// rewrites the screen pixels they share.
SDL_Surface* WindowSurfacePresenter::Staged(SDL_Surface* frame, const SDL_Surface* screen,
                                            const Rect& part) {
  if (frame->format->format == screen->format->format) return frame;
  if (!staging_ || staging_->w != frame->w || staging_->h != frame->h ||
      staging_->format->format != screen->format->format) {
    // 32 bits suit the screen's format because this way is taken just for screens of four bytes a
    // pixel.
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

HRESULT WindowSurfacePresenter::ReadOutput(SdlSurfacePtr* copy) {
  // Reads the surface Draw wrote to, so it works before Reveal; the converted copy belongs to the
  // caller.
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return E_FAIL;
  copy->reset(SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGB888, 0));
  return *copy ? S_OK : E_OUTOFMEMORY;
}

HRESULT WindowSurfacePresenter::Reveal() {
  if (revealWhole_) return SDL_UpdateWindowSurface(window_) == 0 ? S_OK : E_FAIL;
  // No part touched the screen, so the window already shows the right picture.
  if (partCount_ == 0) return S_OK;
  return SDL_UpdateWindowSurfaceRects(window_, parts_.data(), partCount_) == 0 ? S_OK : E_FAIL;
}

}  // namespace platform
