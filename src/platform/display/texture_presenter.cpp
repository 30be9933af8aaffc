/*
 * Draws a frame in two steps: Upload writes the changed parts into a streaming texture of the
 * frame's size, then Compose clears the output to black and copies the texture to the place
 * PlacePicture gives. `stale_` links one draw to the next: an upload that stops halfway leaves it
 * set, which makes the next one whole. Draw comes first, then ReadOutput if wanted, then Reveal.
 */
#include "platform/display/texture_presenter.h"

#include <SDL_render.h>

#include <utility>

#include "platform/display/frame_copy.h"
#include "platform/display/picture_fit.h"

namespace platform {

namespace {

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

}  // namespace

TexturePresenter::TexturePresenter(RendererPtr renderer, Uint32 windowFormat)
    : renderer_(std::move(renderer)) {
  SDL_RendererInfo info{};
  // When the query fails, the defaults stand: XRGB8888 and no vsync.
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    format_ = ChooseTextureFormat(info, windowFormat);
  }
}

HRESULT TexturePresenter::FitTexture(const SDL_Surface* frame, bool* made) {
  *made = false;
  // The format needs no check, as it is fixed once the constructor has run.
  if (texture_ && width_ == frame->w && height_ == frame->h) return S_OK;
  texture_.reset(
      SDL_CreateTexture(renderer_.get(), format_, SDL_TEXTUREACCESS_STREAMING, frame->w, frame->h));
  if (!texture_) {
    width_ = height_ = 0;
    return E_FAIL;
  }
  width_ = frame->w;
  height_ = frame->h;
  // Opaque copies only.
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  // The filter belongs to the texture, so Compose has to set it again on the new one.
  smooth_.reset();
  *made = true;
  return S_OK;
}

HRESULT TexturePresenter::Upload(SDL_Surface* frame, const ChangedArea& changed) {
  // Read before `stale_` is set below; the other way round, every upload would be whole.
  bool whole = changed.IsAll() || stale_;
  // Until this upload is through, the texture is not the last frame.
  stale_ = true;
  bool made = false;
  if (HRESULT hr = FitTexture(frame, &made); Failed(hr)) return hr;
  // A new texture holds nothing of the frame yet, so the changed parts alone would not fill it.
  whole = whole || made;
  SurfaceLock lock(frame);
  if (!lock.Ok()) return E_FAIL;
  const auto upload = [&](const Rect& part) {
    const SDL_Rect area = ToSdl(part);
    void* pixels = nullptr;
    int pitch = 0;
    // The locked part is all that is sent; the rest of the texture stays.
    if (SDL_LockTexture(texture_.get(), &area, &pixels, &pitch) != 0) return false;
    // `pixels` already points at the locked area's top left corner, hence the destination 0, 0.
    const bool ok = CopyArea(frame, area, pixels, pitch, format_, 0, 0);
    SDL_UnlockTexture(texture_.get());
    return ok;
  };
  if (!ForEachChangedPart(whole ? ChangedArea::All() : changed, frame->w, frame->h, upload)) {
    return E_FAIL;
  }
  stale_ = false;
  return S_OK;
}

HRESULT TexturePresenter::Compose(const SDL_Surface* frame) {
  SDL_Renderer* renderer = renderer_.get();
  // The output is composed anew on each draw, however little changed, because a present leaves the
  // back buffer undefined.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(renderer) != 0) return E_FAIL;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return E_FAIL;
  const PicturePlace place = PlacePicture(frame->w, frame->h, width, height);
  // An unset `smooth_` differs from both true and false, so the first pass with a new texture sets
  // the filter.
  if (smooth_ != place.smooth) {
    SDL_SetTextureScaleMode(texture_.get(),
                            place.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    smooth_ = place.smooth;
  }
  return SDL_RenderCopy(renderer, texture_.get(), nullptr, &place.target) == 0 ? S_OK : E_FAIL;
}

HRESULT TexturePresenter::Draw(SDL_Surface* frame, const ChangedArea& changed) {
  if (HRESULT hr = Upload(frame, changed); Failed(hr)) return hr;
  return Compose(frame);
}

// Read before Reveal: after a present the back buffer of an accelerated
// renderer is undefined.
HRESULT TexturePresenter::ReadOutput(SdlSurfacePtr* copy) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) return E_FAIL;
  copy->reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!*copy) return E_OUTOFMEMORY;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, (*copy)->pixels,
                           (*copy)->pitch) != 0) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT TexturePresenter::Reveal() {
  // SDL_RenderPresent returns nothing, so there is no failure to report here.
  SDL_RenderPresent(renderer_.get());
  return S_OK;
}

}  // namespace platform
