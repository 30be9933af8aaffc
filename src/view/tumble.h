// The game-over tumble: the well's ten columns fall off the bottom of the
// screen one after another, in a random order, before the game-over screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gfx/dd_surface.h"
#include "gfx/surface_pool.h"
#include "platform/video/geometry.h"
#include "platform/video/video_device.h"

class DSSound;
class RuleDraw;

class GameOverTumble {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kStripWidth = 20;
  static constexpr int kStripHeight = 400;
  static constexpr int kScreenHeight = 600;

  GameOverTumble() = default;
  GameOverTumble(const GameOverTumble&) = delete;
  GameOverTumble& operator=(const GameOverTumble&) = delete;

  // Cuts `well` (the 200 x 400 well image) into ten strips keyed on black,
  // and puts the columns in their natural order. A strip that cannot be
  // made stays missing: never drawn, though it sounds and falls its time.
  // The strips come from `pool` when one is given.
  void CutStrips(platform::VideoDevice* device, DDSurface* well, SurfacePool* pool = nullptr);

  // Draws the falling order and the start times from the rules' `draw`,
  // two draws per step (the swap partner, then the gap of 0..99 ms to the
  // previous start).
  void Shuffle(RuleDraw& draw);

  // Draws every strip still on the screen for `elapsed` seconds onto `back`
  // and plays `dropsSound` (may be null) once per column as it starts to
  // fall. True when no strip was drawn: the tumble is over.
  bool DrawFrame(DDSurface* back, const Rect& board, double elapsed, DSSound* dropsSound);

  // Column falling in position k, and the start time of position k.
  const std::array<std::int32_t, kColumns>& Order() const { return order_; }
  const std::array<float, kColumns>& StartTimes() const { return start_; }
  DDOffScreenSurface* Strip(int column) const { return strips_[column].get(); }

 private:
  std::array<std::shared_ptr<DDOffScreenSurface>, kColumns> strips_;
  std::array<std::int32_t, kColumns> order_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, kColumns> start_{};
  std::array<bool, kColumns> soundPlayed_{};
};

// Top of a strip that starts to fall at `start` from `boardTop`, after
// `elapsed` seconds of the tumble: 1200 pixels per second squared. A board
// wholly above the screen falls from just above it, so that the tumble
// lasts as long wherever the skin puts the board.
std::int32_t TumbleStripTop(std::int32_t boardTop, float start, double elapsed);

// Rows of a strip at `top` that still lie on the 600-pixel screen: 400,
// less near the bottom, 0 once it has left.
std::int32_t TumbleVisibleHeight(std::int32_t top);
