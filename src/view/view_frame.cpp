// The per-frame update of the view, the start of a new game and the mode
// changes (stop, pause, resume).
#include <cstdint>
#include <utility>

#include "audio/ds_sound.h"
#include "audio/music_player.h"
#include "game/game_state.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/animation.h"
#include "view/morvelan_view.h"
#include "view/piece_rendering.h"

namespace {

constexpr std::uint32_t kRestDelayMs = 500;

void PlaySound(DSSound* sound) {
  if (sound) sound->Play();
}

// Zero means "not resting", so a touch-down at tick 0 (the counter wraps
// every 49.7 days) is stamped 1: otherwise the piece would hang frozen.
std::uint32_t TouchDownTick(std::uint32_t now) {
  return now != 0 ? now : 1;
}

Rect PieceRect(const Rect& board, std::int32_t column, std::int32_t row) {
  const std::int32_t left = board.left + kCellPixels * column;
  const std::int32_t top = board.top + kCellPixels * row;
  return {left, top, left + kPiecePixels, top + kPiecePixels};
}

HRESULT CopyWorkToBack(CMorvelanView& view) {
  const platform::SurfaceDesc& size = view.workSurface->Desc();
  const Rect whole{0, 0, static_cast<std::int32_t>(size.width),
                   static_cast<std::int32_t>(size.height)};
  return BltFastSurface(view.back.get(), 0, 0, view.workSurface.get(), &whole,
                        platform::DDBLTFAST_WAIT);
}

// The parts of the work image in `area` onto the back surface.
void CopyWorkToBack(CMorvelanView& view, const platform::ChangedArea& area) {
  const platform::SurfaceDesc& size = view.workSurface->Desc();
  platform::ForEachChangedPart(
      area, static_cast<int>(size.width), static_cast<int>(size.height), [&view](const Rect& part) {
        BltFastSurface(view.back.get(), part.left, part.top, view.workSurface.get(), &part,
                       platform::DDBLTFAST_WAIT);
        return true;
      });
}

}  // namespace

HRESULT CMorvelanView::UpdateFrame() {
  if (!workSurface) return E_FAIL;
  if (!gameState) return E_POINTER;
  GameState& game = *gameState;
  if (std::exchange(indicatorWake_, false) && IsStill()) {
    WakeForIndicator();  // the timer came a tick early: the rest of its time
    return S_OK;
  }
  if (IsStill()) return S_OK;
  if (!game.running) return ShowMenuScreen();
  if (game.paused) return ShowPauseScreen();

  staticCount = 0;
  if (const HRESULT hr = DrawPlayPanel(); Failed(hr)) return hr;
  CopyChangesToBack();
  RunAnimations(back.get());

  const std::int32_t column = game.column;
  const double fall = game.CurrentY();
  const std::int32_t landing = game.LandingRow();
  if (lockTick != 0) return ShowRestingPiece(column, fall, landing);
  if (!game.falling) return PresentFrame();  // held by a glide
  return ShowFallingPiece(column, fall, landing);
}

HRESULT CMorvelanView::ShowMenuScreen() {
  if (menuScreen == kOptionsScreen) {
    LoadScreenImage(&CMorvelanView::optionScreenImage);
    const platform::SurfaceDesc& size = workSurface->Desc();
    const Rect whole{0, 0, static_cast<std::int32_t>(size.width),
                     static_cast<std::int32_t>(size.height)};
    BltFastSurface(back.get(), 0, 0, optionScreenImage.get(), &whole, 0);
    DrawKeysInForce(back.get());
  } else if (menuScreen == kGameOverScreen) {
    DrawGameOverScreen(workSurface.get());
    CopyWorkToBack(*this);
  } else if (menuScreen == kBestScoresScreen) {
    LoadScreenImage(&CMorvelanView::bestScoresImage);
    DrawBestScoresScreen(workSurface.get());
    CopyWorkToBack(*this);
  } else if (menuScreen == kSettingsScreen) {
    DrawSettingsScreen(workSurface.get());
    CopyWorkToBack(*this);
  } else {
    DrawTitleScreen(workSurface.get());
    CopyWorkToBack(*this);
  }
  DrawVolumeIndicator(back.get(), true);
  ++staticCount;
  overlays_ = platform::ChangedArea::All();
  DrawSkinProblems(back.get());
  return Present();
}

HRESULT CMorvelanView::ShowPauseScreen() {
  if (menuScreen == kSettingsScreen) {
    DrawSettingsScreen(workSurface.get());
  } else if (const HRESULT hr = DrawPauseScreen(workSurface.get()); Failed(hr)) {
    return hr;
  }
  ++staticCount;
  CopyWorkToBack(*this);
  DrawVolumeIndicator(back.get(), true);
  overlays_ = platform::ChangedArea::All();
  DrawSkinProblems(back.get());
  return Present();
}

HRESULT CMorvelanView::DrawPlayPanel() {
  if (backgroundDirty) {
    if (const HRESULT hr = RestoreBackground(); Failed(hr)) return hr;
  }
  DDSurface* work = workSurface.get();
  if (const HRESULT hr = DrawStoreBox(work); Failed(hr)) return hr;
  if (const HRESULT hr = DrawPreviewBoxes(work); Failed(hr)) return hr;
  if (const HRESULT hr = DrawScore(work); Failed(hr)) return hr;
  RenderWellRows(false);
  return ComposeBoard(work);
}

void CMorvelanView::CopyChangesToBack() {
  // The back surface still holds the last frame: only what changed on the
  // work image since then, and what the last frame drew over it, is copied
  // again (and later shown).
  platform::Surface& workPixels = *workSurface->Interface();
  platform::Surface& backPixels = *back->Interface();
  platform::ChangedArea restore = workPixels.TakeChanges();
  restore.Add(overlays_);
  if (!workPixels.TracksChanges() || !backPixels.TracksChanges()) {
    // New surfaces: nothing is known of them yet.
    workPixels.TrackChanges(true);
    backPixels.TrackChanges(true);
    workPixels.TakeChanges();
    restore = platform::ChangedArea::All();
  }
  if (wholeFramesOnly) restore = platform::ChangedArea::All();
  CopyWorkToBack(*this, restore);
  backPixels.TakeChanges();
  frameArea_ = restore;
}

HRESULT CMorvelanView::ShowRestingPiece(std::int32_t column, double fall, std::int32_t landing) {
  GameState& game = *gameState;
  std::uint32_t now = Ticks();
  if (landing > fall) {
    // Moved over a gap: the rest ends and the piece falls on.
    lockTick = 0;
    game.falling = true;
    game.startTick = Ticks();
    if (pendingStore) RequestStore();
    now = 0;
  }
  const Rect rest = PieceRect(boardRect, column, landing);
  // The piece at rest, also in the frame in which it lands (which the
  // landing step presents).
  DrawPiece(rest, back.get(), blockImages[KindIndex(game.currentKind)].get(), game.currentKind,
            game.rotation, kPlaceFalling);
  if (now - lockTick > kRestDelayMs) {
    if (Succeeded(LandPiece())) return S_OK;
    game.running = false;
    game.paused = true;
    PlayTumble();
    PlaySound(gameOverSound.get());
    return Present();
  }
  return PresentFrame();
}

HRESULT CMorvelanView::ShowFallingPiece(std::int32_t column, double fall, std::int32_t landing) {
  GameState& game = *gameState;
  if (landing <= fall) {
    game.Freeze();
    lockTick = TouchDownTick(Ticks());
    fall = landing;
    PlaySound(setPieceSound.get());
  }
  DDOffScreenSurface* image = blockImages[KindIndex(game.currentKind)].get();
  DrawPiece(PieceRect(boardRect, column, landing), back.get(), image, game.currentKind,
            game.rotation, kPlaceGhost);
  Rect piece = PieceRect(boardRect, column, 0);
  piece.top = FallTop(boardRect.top, fall);
  piece.bottom = static_cast<std::int32_t>(std::int64_t{piece.top} + kPiecePixels);
  DrawPiece(piece, back.get(), image, game.currentKind, game.rotation, kPlaceFalling);
  return PresentFrame();
}

HRESULT CMorvelanView::PresentFrame() {
  // Over all else; the next frame's copy from the work image takes it away.
  DrawVolumeIndicator(back.get(), false);
  DrawSkinProblems(back.get());
  platform::ChangedArea area = frameArea_;
  frameArea_ = platform::ChangedArea::All();  // a present outside a play frame shows all
  if (back && back->Interface() && back->Interface()->TracksChanges()) {
    overlays_ = back->Interface()->TakeChanges();
    area.Add(overlays_);
  } else {
    overlays_ = platform::ChangedArea::All();
    area = overlays_;
  }
  if (wholeFramesOnly) area = platform::ChangedArea::All();
  const HRESULT hr = Present(area);
  // A frame not shown (lost surfaces) leaves the screen behind: the next
  // one is brought up to date and shown whole.
  if (Failed(hr)) overlays_ = platform::ChangedArea::All();
  return hr;
}

HRESULT CMorvelanView::StartNewGame() {
  SetMenuScreen(kTitleScreen);
  // A game that ended with its piece resting (refused, or quit during the
  // rest) leaves these set; the new piece would start as if resting.
  lockTick = 0;
  pendingStore = false;
  // Glides and bands of a game just quit would draw over the new one, and
  // a glide's end would set its piece falling from the old place.
  animations.clear();
  if (!gameState) return S_OK;
  GameState& game = *gameState;
  game.running = false;
  game.paused = true;
  game.NewGame();
  game.startTick = Ticks();
  game.paused = false;
  RenderWellRows(true);
  fallSpeed = InitialFallSpeed;
  game.SetSpeed(InitialFallSpeed);
  return S_OK;
}

void CMorvelanView::StopGame(CMusicPlayer* music) {
  if (gameState) {
    gameState->running = false;
    gameState->paused = true;
  }
  SetMenuScreen(kTitleScreen);
  if (music) {
    music->Stop();
    music->Rewind();
  }
}

void CMorvelanView::PauseGame(CMusicPlayer* music, float musicVolume) {
  if (gameState) {
    // Fix the fall position first, so that the piece stays where it is.
    if (!gameState->paused && gameState->falling) gameState->y = gameState->CurrentY();
    gameState->paused = true;
  }
  SetMenuScreen(kTitleScreenInactive);
  if (music) music->SetVolume(musicVolume - kPausedMusicDrop);
}

void CMorvelanView::ResumeGame(CMusicPlayer* music, float musicVolume) {
  if (gameState) {
    gameState->startTick = Ticks();
    gameState->paused = false;
  }
  SetMenuScreen(kTitleScreen);
  if (music) music->SetVolume(musicVolume);
}
