// The landing step: the resting piece goes into the well, the completed
// rows get their clear animations (made from pictures taken before the
// model changes), the rows are scored and removed, and the next piece
// glides in.
#include <cstdint>
#include <memory>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "audio/ds_sound.h"
#include "game/game_state.h"
#include "game/speed_rule.h"
#include "game/well.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/animation.h"
#include "view/line_explosion_animation.h"
#include "view/line_fade_animation.h"
#include "view/morvelan_view.h"
#include "view/piece_rendering.h"

namespace {

constexpr float kFadeLength = 1.0f;           // seconds; the bands of faded rows wait for it
constexpr double kExplosionStagger = 0.1;     // seconds between rows, the lowest first
constexpr float kExplosionBandDelay = 0.15f;  // seconds after the first explosion

Rect RowOnScreen(const Rect& board, std::int32_t row) {
  const std::int32_t top = board.top + row * kCellPixels;
  return {board.left, top, board.right, top + kCellPixels};
}

bool HoldsSquareCells(const RowImage& image) {
  for (CellKind kind : image.kinds) {
    if (kind == PureSquare || kind == MixedSquare) return true;
  }
  return false;
}

}  // namespace

HRESULT CMorvelanView::LandPiece() {
  if (!gameState) return E_POINTER;
  GameState& game = *gameState;

  if (game.currentKind != PieceKind::None) {
    const HRESULT rc =
        PlacePiece(game.well, game.column, game.LandingRow(), game.currentKind, game.rotation);
    if (Failed(rc)) return rc;
    game.currentKind = PieceKind::None;
  }

  // The frame that shows the piece at rest is shown now, before anything
  // starts to move; the well image takes the piece over from the next one.
  // Rows that clear need no compose: the paths of their bands will cover
  // the whole board on both images, or, should one fail, the whole well is
  // drawn and composed again.
  RenderWellRows(false);
  if (game.well.completedRows.empty()) ComposeBoard(workSurface.get());
  PresentFrame();
  MarkBoardDirty();
  lockTick = 0;

  std::set<std::int32_t> squareRows;
  std::set<std::int32_t> plainRows;
  for (std::int32_t row = 0; row < WellRows; ++row) {
    if (!game.well.completedRows.contains(row)) continue;
    RowImage image;
    if (!ReadRow(game.well, row, image)) continue;
    (HoldsSquareCells(image) ? squareRows : plainRows).insert(row);
  }

  // Each explosion copies its row out of a picture of the well as it is
  // now: the well image itself, unless the fades' bands clear it first; then
  // a snapshot of the rows that explode, and no others.
  DDOffScreenSurface* picture = wellSurface.get();
  std::shared_ptr<DDOffScreenSurface> snapshot;
  if (!plainRows.empty() && !squareRows.empty()) {
    snapshot = animationSurfaces.Take(device.get(), kWellWidth, kWellHeight);
    picture = snapshot.get();
    for (std::int32_t row : plainRows) {
      if (!snapshot) break;
      const Rect strip{0, row * kCellPixels, kWellWidth, row * kCellPixels + kCellPixels};
      BltFastSurface(snapshot.get(), 0, strip.top, wellSurface.get(), &strip, 0);
    }
  }

  const HRESULT fades = ScheduleRowFades(squareRows);
  const float delay = fades == S_OK ? kFadeLength : 0.0f;
  const HRESULT explosions = ScheduleRowExplosions(plainRows, picture, delay);

  game.ResolveCompletedRows();
  // Without its clear animations the well image would go on showing rows
  // that are gone: the next frame draws it anew from the model instead.
  if (Failed(fades) || Failed(explosions)) game.well.rowChanged.fill(1);
  game.SpawnNextPiece();
  StartQueueGlide(delay);
  ApplySpeedRule(game, fallSpeed);
  return S_OK;
}

HRESULT CMorvelanView::ScheduleRowFades(std::set<std::int32_t> rows) {
  if (rows.empty()) return 1;
  const double now = AnimationNow();
  if (!back) return E_POINTER;

  LineFadeAnimation* last = nullptr;
  for (std::int32_t row : rows) {
    const Rect strip = RowOnScreen(boardRect, row);
    std::shared_ptr<DDOffScreenSurface> band =
        animationSurfaces.Take(device.get(), kWellWidth, kCellPixels);
    if (!band) return E_POINTER;
    // The fade flashes the background under the row; the row itself
    // leaves the composed screen at once.
    BltFastSurface(band.get(), 0, 0, backgroundImage.get(), &strip, 0);
    BltFastSurface(workSurface.get(), strip.left, strip.top, backgroundImage.get(), &strip, 0);
    boardRecord_.RowsChanged(BoardRecord::Rows(row, std::int64_t{row} + 1));

    std::unique_ptr<LineFadeAnimation> fade(new (std::nothrow) LineFadeAnimation);
    if (!fade) return E_OUTOFMEMORY;
    fade->startTime = now;
    if (auto scratch = animationSurfaces.Take(device.get(), kWellWidth, kCellPixels)) {
      fade->SetUp(strip, std::move(band), std::move(scratch));
    } else {
      fade->SetUp(strip, std::move(band), device.get());
    }
    last = fade.get();
    animations.push_back(std::move(fade));
  }
  last->startSound = fadeSound.get();

  const HRESULT rc = ScheduleDropBands(std::move(rows), kFadeLength);
  return Failed(rc) ? rc : S_OK;
}

HRESULT CMorvelanView::ScheduleRowExplosions(std::set<std::int32_t> rows,
                                             DDOffScreenSurface* snapshot, float delay) {
  if (rows.empty()) return S_OK;
  if (!back || !snapshot) return E_POINTER;

  // The strips are cut first: the bands clear their rows from the well
  // image, which may be the snapshot.
  std::vector<std::shared_ptr<DDOffScreenSurface>> strips;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    std::shared_ptr<DDOffScreenSurface> strip =
        animationSurfaces.Take(device.get(), kWellWidth, kCellPixels);
    if (!strip) break;
    const Rect source{0, *it * kCellPixels, kWellWidth, *it * kCellPixels + kCellPixels};
    BltFastSurface(strip.get(), 0, 0, snapshot, &source, 0);
    strips.push_back(std::move(strip));
  }

  const HRESULT rc = ScheduleDropBands(rows, delay + kExplosionBandDelay);
  if (Failed(rc)) return rc;

  std::size_t k = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it, ++k) {
    const std::int32_t row = *it;
    if (k == strips.size()) return E_POINTER;
    std::shared_ptr<DDOffScreenSurface> band = std::move(strips[k]);

    std::unique_ptr<LineExplosionAnimation> explosion(new (std::nothrow) LineExplosionAnimation);
    if (!explosion) return E_OUTOFMEMORY;
    explosion->startTime = AnimationNow() + static_cast<double>(k) * kExplosionStagger + delay;
    explosion->SetUp(std::move(band), RowOnScreen(boardRect, row));
    explosion->startSound = tumbleSound.get();
    animations.push_back(std::move(explosion));
  }
  return rc;
}

HRESULT CMorvelanView::ScheduleDropBands(std::set<std::int32_t> rows, float delay) {
  if (rows.empty()) return S_OK;

  // Between and above the cleared rows, each band falls by the number of
  // cleared rows beneath it.
  std::int32_t bottom = WellRows;
  std::int32_t count = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const std::int32_t row = *it;
    if (bottom != row + 1) {
      if (const HRESULT hr = StartDropLines(row + 1, bottom, count, delay, false); Failed(hr)) {
        return hr;
      }
    }
    bottom = row;
    ++count;
  }

  // With row 0 cleared this band has no rows; it still arrives in time to
  // bring the full redraw.
  const HRESULT top = StartDropLines(0, bottom, count, delay, true);
  if (gameState) gameState->well.rowChanged.fill(0);
  return top;
}
