#include "view/tumble.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "audio/ds_sound.h"
#include "game/rule_draw.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"

void GameOverTumble::CutStrips(platform::VideoDevice* device, DDSurface* well, SurfacePool* pool) {
  for (int i = 0; i < kColumns; ++i) {
    order_[i] = i;
    strips_[i] = pool ? pool->Take(device, kStripWidth, kStripHeight)
                      : NewOffScreenSurface(device, kStripWidth, kStripHeight);
    if (!strips_[i]) continue;
    const platform::ColorKey black{0, 0};
    strips_[i]->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &black);
    const Rect column{kStripWidth * i, 0, kStripWidth * i + kStripWidth, kStripHeight};
    BltFastSurface(strips_[i].get(), 0, 0, well, &column, platform::DDBLTFAST_WAIT);
  }
}

void GameOverTumble::Shuffle(RuleDraw& draw) {
  float previous = 0.0f;
  for (int n = kColumns; n >= 1; --n) {
    const int k = kColumns - n;
    const int j = static_cast<int>(draw.Next() % static_cast<std::uint32_t>(n));
    std::swap(order_[j], order_[n - 1]);
    const int r = static_cast<int>(draw.Next() % 100);
    start_[k] = static_cast<float>(r / 1000.0 + previous);
    previous = start_[k];
  }
}

std::int32_t TumbleStripTop(std::int32_t boardTop, float start, double elapsed) {
  // The tumble ends once every strip has left the bottom of the screen, and
  // nothing is read meanwhile: from a board far above the screen (a skin
  // may place it 16 million pixels up) the fall would hold the game for
  // minutes. A strip out of sight above starts just out of sight.
  const std::int32_t from = std::max(boardTop, -GameOverTumble::kStripHeight);
  if (!(start < elapsed)) return from;
  const double dt = elapsed - start;
  // A clock that jumped far ahead leaves the strip below the screen.
  const double top = from + std::trunc(600.0 * dt * dt);
  return static_cast<std::int32_t>(std::min<double>(top, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TumbleVisibleHeight(std::int32_t top) {
  constexpr std::int32_t screen = GameOverTumble::kScreenHeight;
  if (top >= screen) return 0;
  // A top of 450 leaves 150 rows.
  if (top + GameOverTumble::kStripHeight > screen) return screen - top;
  return GameOverTumble::kStripHeight;
}

bool GameOverTumble::DrawFrame(DDSurface* back, const Rect& board, double elapsed,
                               DSSound* dropsSound) {
  bool done = true;
  for (int k = 0; k < kColumns; ++k) {
    const std::int32_t c = order_[k];
    if (start_[k] < elapsed && !soundPlayed_[k]) {
      if (dropsSound) dropsSound->Play();
      soundPlayed_[k] = true;
    }
    const std::int32_t y = TumbleStripTop(board.top, start_[k], elapsed);
    const std::int32_t h = TumbleVisibleHeight(y);
    if (h <= 0) continue;
    // A strip that could not be made is not seen, but it still sounds and
    // falls its time like the others.
    if (DDOffScreenSurface* strip = strips_[c].get()) {
      const Rect source{0, 0, kStripWidth, h};
      BltFastSurface(back, board.left + kStripWidth * c, y, strip, &source,
                     platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
    }
    done = false;
  }
  return done;
}
