// Shows frames through a renderer's streaming texture, which the renderer
// scales into its output between black bars.
#pragma once

#include <optional>

#include "platform/display/presenter.h"

namespace platform {

class TexturePresenter final : public Presenter {
 public:
  // `renderer` was made on the window, which must outlive this object.
  explicit TexturePresenter(RendererPtr renderer, Uint32 windowFormat);

  HRESULT Draw(SDL_Surface* frame, const ChangedArea& changed) override;
  HRESULT ReadOutput(SdlSurfacePtr* copy) override;
  HRESULT Reveal() override;
  void Forget() override { stale_ = true; }

  Path Way() const override { return Path::Texture; }
  bool VSync() const override { return vsync_; }
  Uint32 Format() const override { return format_; }

 private:
  // A texture of the frame's size; true when it is new.
  HRESULT FitTexture(const SDL_Surface* frame, bool* made);
  HRESULT Upload(SDL_Surface* frame, const ChangedArea& changed);
  HRESULT Compose(const SDL_Surface* frame);

  RendererPtr renderer_;
  TexturePtr texture_;  // belongs to the renderer, so declared after it
  int width_ = 0;
  int height_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_RGB888;
  bool vsync_ = false;
  bool stale_ = true;           // not known to hold the last frame drawn
  std::optional<bool> smooth_;  // the texture's filter, once set
};

}  // namespace platform
