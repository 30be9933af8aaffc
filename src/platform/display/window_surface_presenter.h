// Shows frames by copying them into SDL's window surface (X11 shared
// memory with framebuffer acceleration off): no texture, no GL. A scaled
// picture is scaled here, part by part, onto a screen of four bytes a
// pixel (a frame of another format through a converted copy); on others
// SDL scales it whole.
#pragma once

#include <SDL2/SDL_video.h>

#include <array>

#include "platform/display/picture_fit.h"
#include "platform/display/picture_scaler.h"
#include "platform/display/presenter.h"

namespace platform {

class WindowSurfacePresenter final : public Presenter {
 public:
  // `window` must outlive this object and have a window surface.
  explicit WindowSurfacePresenter(SDL_Window* window);

  HRESULT Draw(SDL_Surface* frame, const ChangedArea& changed) override;
  HRESULT ReadOutput(SdlSurfacePtr* copy) override;
  HRESULT Reveal() override;
  void Forget() override { shownSurface_ = nullptr; }

  Path Way() const override { return Path::WindowSurface; }
  bool VSync() const override { return false; }
  Uint32 Format() const override { return format_; }

 private:
  enum class Fit { Unscaled, ScaledHere, ScaledBySdl };
  struct Placement {
    SDL_Surface* screen = nullptr;
    PicturePlace place;
    Fit fit = Fit::Unscaled;
  };

  // Anything but the same picture in the same place starts from scratch.
  bool SameAsShown(const SDL_Surface* frame, const Placement& at) const;
  HRESULT DrawWhole(SDL_Surface* frame, const Placement& at);
  HRESULT DrawChanges(SDL_Surface* frame, const ChangedArea& changed, const Placement& at);
  // Scales `part` of the frame onto the screen; the screen rectangle
  // written in `shown`. False when the frame cannot be staged.
  bool ScalePart(SDL_Surface* frame, const Rect& part, const Placement& at, SDL_Rect* shown);
  // The frame in the screen's format for scaling, brought up to date
  // within `part`; the frame itself when it is in that format already.
  // Null when the copy cannot be made.
  SDL_Surface* Staged(SDL_Surface* frame, const SDL_Surface* screen, const Rect& part);

  SDL_Window* window_;
  Uint32 format_ = SDL_PIXELFORMAT_RGB888;
  // What the window surface last received: a new surface, frame size or
  // place needs the whole picture again.
  SDL_Surface* shownSurface_ = nullptr;
  SDL_Rect shownTarget_{};
  SDL_Point shownFrame_{};
  // What the coming Reveal updates: the whole window, or these parts.
  bool revealWhole_ = true;
  std::array<SDL_Rect, ChangedArea::kMaxRects> parts_{};
  int partCount_ = 0;
  PictureScaler scaler_;
  SdlSurfacePtr staging_;  // a frame of another format, converted for the scaler
};

}  // namespace platform
