// The still screens (title, game over, pause), their invalidation, and the
// game-over tumble.
#include <algorithm>
#include <cstdint>

#include "audio/ds_sound.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "platform/window/window.h"
#include "timer/game_timer.h"
#include "view/morvelan_view.h"
#include "view/tumble.h"

namespace {

constexpr std::uint32_t kScreenWidth = 800;
constexpr std::uint32_t kScreenHeight = 600;
constexpr std::uint32_t kKeyedCopy = platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT;

std::uint32_t WidthOf(const DDSurface* image) {
  return image ? image->Desc().width : 0;
}
std::uint32_t HeightOf(const DDSurface* image) {
  return image ? image->Desc().height : 0;
}

Rect WholeOf(const DDSurface* image) {
  return {0, 0, static_cast<std::int32_t>(WidthOf(image)),
          static_cast<std::int32_t>(HeightOf(image))};
}

// Centred in the 800-pixel screen. An image wider than the screen wraps to
// a position far off every surface, so the copy is refused and nothing shows.
std::int32_t CentredX(const DDSurface* image) {
  return static_cast<std::int32_t>((kScreenWidth - WidthOf(image)) >> 1);
}

HRESULT CopyWhole(DDSurface* target, std::int32_t x, std::int32_t y, DDSurface* image,
                  std::uint32_t flags) {
  const Rect source = WholeOf(image);
  return BltFastSurface(target, x, y, image, &source, flags);
}

// The three items below the line at `base`, centred, with equal gaps; the
// arithmetic is unsigned, so items too tall for the space land off-screen.
void DrawMenuItems(DDSurface* target, std::uint32_t base, DDSurface* start, DDSurface* options,
                   DDSurface* exit) {
  const std::uint32_t startHeight = HeightOf(start);
  const std::uint32_t gap = (kScreenHeight - base - 3 * startHeight) / 6;
  const std::uint32_t startY = base + gap;
  const std::uint32_t optionsY = base + 2 * gap + startHeight;
  const std::uint32_t exitY = base + 3 * gap + startHeight + HeightOf(options);
  CopyWhole(target, CentredX(start), static_cast<std::int32_t>(startY), start, kKeyedCopy);
  CopyWhole(target, CentredX(options), static_cast<std::int32_t>(optionsY), options, kKeyedCopy);
  CopyWhole(target, CentredX(exit), static_cast<std::int32_t>(exitY), exit, kKeyedCopy);
}

}  // namespace

void CMorvelanView::InvalidateView() {
  backgroundDirty = 1;
  MarkBoardDirty();
  ForgetWorkImage();
  boxRecord_.ClearDrawn();
  drawnScore = -1;
  staticCount = 0;
}

void CMorvelanView::SetMenuScreen(std::int32_t screen) {
  menuScreen = screen;
  InvalidateView();
}

HRESULT CMorvelanView::RestoreBackground() {
  ForgetWorkImage();
  const Rect source = WholeOf(workSurface.get());
  const HRESULT hr = BltFastSurface(workSurface.get(), 0, 0, backgroundImage.get(), &source,
                                    platform::DDBLTFAST_WAIT);
  if (Succeeded(hr)) {
    for (std::size_t i = 0; i <= BoxRecord::kStore; ++i) {
      boxRecord_.Shows(i, BoxRect(i), PieceKind::None, workSurface.get(), backgroundImage.get());
    }
  }
  backgroundDirty = 0;
  return hr;
}

HRESULT CMorvelanView::DrawTitleScreen(DDSurface* target) {
  ForgetWorkImage();
  Rect client;
  if (platform::GetClientRect(hwnd, &client) && target != nullptr) {
    // In full screen the window spans the monitor while the picture stays
    // 800 x 600; a fill reaching past the picture would be refused whole.
    const Rect whole = WholeOf(target);
    const Rect area{client.left, client.top, std::min(client.right, whole.right),
                    std::min(client.bottom, whole.bottom)};
    FillSurface(target, &area, 0);
  }
  CopyWhole(target, CentredX(titleImage.get()),
            300 - static_cast<std::int32_t>(HeightOf(titleImage.get())), titleImage.get(),
            platform::DDBLTFAST_WAIT);
  DrawMenuItems(target, 300, startImage.get(), optionsImage.get(), exitImage.get());
  return S_OK;
}

HRESULT CMorvelanView::DrawGameOverScreen(DDSurface* target) {
  ForgetWorkImage();
  if (backgroundDirty) {
    const Rect source = WholeOf(workSurface.get());
    BltFastSurface(target, 0, 0, backgroundImage.get(), &source, platform::DDBLTFAST_WAIT);
    backgroundDirty = 0;
  }
  DrawScore(target);
  CopyWhole(target, CentredX(gameOverImage.get()),
            200 - static_cast<std::int32_t>(HeightOf(gameOverImage.get())), gameOverImage.get(),
            kKeyedCopy);
  DrawMenuItems(target, 200, startImage.get(), optionsImage.get(), exitImage.get());
  return S_OK;
}

HRESULT CMorvelanView::DrawPauseScreen(DDSurface* target) {
  ForgetWorkImage();
  if (backgroundDirty) {
    if (const HRESULT hr = RestoreBackground(); Failed(hr)) return hr;
  }
  if (const HRESULT hr = DrawScore(target); Failed(hr)) return hr;
  const DDSurface* pause = pauseImage.get();
  const auto y = static_cast<std::int32_t>((kScreenHeight - HeightOf(pause)) >> 1);
  return CopyWhole(target, CentredX(pause), y, pauseImage.get(), kKeyedCopy);
}

HRESULT CMorvelanView::PlayTumble() {
  if (!back || !wellSurface) return E_POINTER;
  if (!rulesClock && !GameTimer) {
    // Without a clock the strips would never move and the loop never end.
    SetMenuScreen(kGameOverScreen);
    return E_POINTER;
  }

  GameOverTumble tumble;
  tumble.CutStrips(device.get(), wellSurface.get(), &animationSurfaces);
  RuleDraw unseeded;  // the view tested without a game
  tumble.Shuffle(gameState ? gameState->draw : unseeded);

  // The still picture under the strips: background and final score only.
  RestoreBackground();
  drawnScore = -1;
  DrawScore(workSurface.get());

  // Each frame of the tumble is a frame of the rules' clock, so that a
  // replay gives it the times it had.
  double elapsed = 0.0;
  double previous = rulesClock ? rulesClock->Seconds() : 0.0;
  if (!rulesClock) GameTimer(TimerDelta);
  bool done = false;
  while (!done) {
    BltFastSurface(back.get(), 0, 0, workSurface.get(), nullptr, platform::DDBLTFAST_WAIT);
    if (rulesClock) {
      rulesClock->Advance();
      elapsed += rulesClock->Seconds() - previous;
      previous = rulesClock->Seconds();
    } else {
      elapsed += GameTimer(TimerDelta);
    }
    done = tumble.DrawFrame(back.get(), boardRect, elapsed, dropsSound.get());
    Present();
  }

  overlays_ = platform::ChangedArea::All();
  SetMenuScreen(kGameOverScreen);
  return S_OK;
}
