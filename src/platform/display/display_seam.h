// Test seam of the display: refuses full-screen depths, makes presentations
// fail as lost, paces frames by a test's clock, and keeps a copy of every
// presented frame. A display holds
// it through a shared pointer, so the seam outlives every display built on
// it and a test can arm it before the display exists.
#pragma once

#include <SDL2/SDL_surface.h>

#include <functional>
#include <set>
#include <utility>

#include "platform/display/frame_pacer.h"
#include "platform/display/sdl_render_handles.h"

namespace platform {

class DisplaySeam {
 public:
  // Full-screen at this depth answers DDERR_INVALIDMODE.
  void RefuseDepth(int bitsPerPixel) { refusedDepths_.insert(bitsPerPixel); }
  bool Refuses(int bitsPerPixel) const { return refusedDepths_.count(bitsPerPixel) != 0; }

  // The next `count` presentations show nothing and answer DDERR_SURFACELOST.
  void LoseSurfaces(int count = 1) { lostPresents_ = count; }
  // True (and counts one down) when this presentation is to be lost.
  bool TakeLostPresent() {
    if (lostPresents_ <= 0) return false;
    --lostPresents_;
    return true;
  }

  // Displays built from now on show through a renderer's streaming
  // texture even where they would copy to the window surface, so that
  // tests reach both ways of presenting.
  void PreferTexture(bool prefer = true) { preferTexture_ = prefer; }
  bool PrefersTexture() const { return preferTexture_; }

  // Displays built from now on pace their frames by `clock` and
  // `sleepUntil`, also on a driver without a screen, so that a test sees
  // what happens while a frame waits for its beat.
  void PaceWith(FramePacer::Clock clock, FramePacer::Sleeper sleepUntil) {
    pacedClock_ = std::move(clock);
    pacedSleeper_ = std::move(sleepUntil);
  }
  const FramePacer::Clock& PacedClock() const { return pacedClock_; }
  const FramePacer::Sleeper& PacedSleeper() const { return pacedSleeper_; }

  // The whole output of the last shown frame, bars included, as XRGB8888
  // (SDL_PIXELFORMAT_RGB888); null before the first one. Owned by the seam.
  const SDL_Surface* LastFrame() const { return lastFrame_.get(); }
  int FramesShown() const { return framesShown_; }

  // Runs `watch` on every frame shown from now on, as it is kept (the
  // tumble shows many within one frame of the loop); empty to stop.
  void WatchFrames(std::function<void(const SDL_Surface&)> watch) { watch_ = std::move(watch); }

  // Called by the display with what it put on the screen.
  void KeepFrame(SdlSurfacePtr frame) {
    lastFrame_ = std::move(frame);
    ++framesShown_;
    if (watch_ && lastFrame_) watch_(*lastFrame_);
  }

 private:
  std::set<int> refusedDepths_;
  int lostPresents_ = 0;
  bool preferTexture_ = false;
  FramePacer::Clock pacedClock_;
  FramePacer::Sleeper pacedSleeper_;
  SdlSurfacePtr lastFrame_;
  int framesShown_ = 0;
  std::function<void(const SDL_Surface&)> watch_;
};

}  // namespace platform
