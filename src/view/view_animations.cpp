// The view's animation operations: the runner and the completion actions,
// the queue and store glides, and the bands that drop after a line clear.

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/clock/clock.h"
#include "platform/video/blt_flags.h"
#include "timer/game_timer.h"
#include "view/animation.h"
#include "view/drop_lines_animation.h"
#include "view/morvelan_view.h"
#include "view/move_piece_animation.h"

static_assert(RedrawPreview1 == kRedrawPreview1 && RedrawPreview2 == kRedrawPreview2 &&
              RedrawPreview3 == kRedrawPreview3 && RedrawStore == kRedrawStore &&
              RedrawWell == kRedrawWell && ResumeFalling == kResumeFall);

namespace {

constexpr std::int32_t kCell = 20;

// Saturated: a coordinate beyond 32 bits lies off every image either way.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

GlideRect AsGlide(const Rect& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

// ---- runner ------------------------------------------------------------

HRESULT CMorvelanView::RunAnimations(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  // A completion may append (the store glide); std::list keeps the walk
  // valid and the new ones run in this same walk.
  for (auto it = animations.begin(); it != animations.end();) {
    Animation& animation = **it;
    const HRESULT hr = animation.Update(target, AnimationNow());
    if (Failed(hr)) return hr;
    if (!animation.finished) {
      ++it;
      continue;
    }
    OnAnimationFinished(animation.completionActions);
    it = animations.erase(it);
  }
  return S_OK;
}

HRESULT CMorvelanView::OnAnimationFinished(std::uint32_t actions) {
  if (actions & kRedrawPreview1) boxRecord_.SetDrawn(0, PieceKind::None);
  if (actions & kRedrawPreview2) boxRecord_.SetDrawn(1, PieceKind::None);
  if (actions & kRedrawPreview3) boxRecord_.SetDrawn(2, PieceKind::None);
  if (actions & kRedrawStore) boxRecord_.SetDrawn(BoxRecord::kStore, PieceKind::None);
  if (actions & kRedrawWell) {
    RenderWellRows(true);
    ComposeBoard(workSurface.get());
  }
  if ((actions & kResumeFall) && gameState) {
    gameState->falling = true;
    gameState->startTick = Ticks();
    if (pendingStore) RequestStore();
  }
  return S_OK;
}

HRESULT CMorvelanView::FinishAnimations() {
  // Completions may append store glides; they are finished here too.
  while (!animations.empty()) {
    std::unique_ptr<Animation> animation = std::move(animations.front());
    animations.pop_front();
    OnAnimationFinished(animation->completionActions);
  }
  return S_OK;
}

// ---- glides --------------------------------------------------------------

namespace {

// Null for a kind without an image; the glide then finishes at once.
DDOffScreenSurface* ImageOf(const CMorvelanView& view, PieceKind kind) {
  const auto index = static_cast<std::size_t>(KindIndex(kind));
  return index < view.blockImages.size() ? view.blockImages[index].get() : nullptr;
}

// A glide from `from` to `to` with `kind`'s picture; null when it cannot
// be allocated.
std::unique_ptr<MovePieceAnimation> MakeGlide(const CMorvelanView& view, const GlideRect& from,
                                              const GlideRect& to, PieceKind kind, double startTime,
                                              std::uint32_t actions) {
  std::unique_ptr<MovePieceAnimation> glide(new (std::nothrow) MovePieceAnimation);
  if (!glide) return nullptr;
  glide->startTime = startTime;
  glide->SetUp(from, to, ImageOf(view, kind), kind);
  glide->completionActions = actions;
  return glide;
}

}  // namespace

HRESULT CMorvelanView::StartQueueGlide(float delay) {
  if (!gameState) return E_POINTER;
  const PieceKind c = gameState->currentKind;
  const std::array<PieceKind, 3> p = gameState->previewKinds;
  gameState->Freeze();

  // The new piece leaves box 1 for the well; boxes 2 and 3 move up one.
  const struct {
    GlideRect from, to;
    PieceKind kind;
    std::uint32_t actions;
  } glides[] = {
      {AsGlide(previewRects[0]), AsGlide(entryRect), c, kRedrawPreview1},
      {AsGlide(previewRects[1]), AsGlide(previewRects[0]), p[0], kRedrawPreview2},
      {AsGlide(previewRects[2]), AsGlide(previewRects[1]), p[1], kRedrawPreview3 | kResumeFall},
  };
  const double start = AnimationNow() + delay;  // shared: they finish together
  for (std::size_t i = 0; i < 3; ++i) {
    auto glide =
        MakeGlide(*this, glides[i].from, glides[i].to, glides[i].kind, start, glides[i].actions);
    if (!glide) return E_OUTOFMEMORY;
    PatchBox(i);
    // The box keeps what it will show once the picture has arrived, so the
    // panel leaves it empty meanwhile.
    boxRecord_.SetDrawn(i, p[i]);
    animations.push_back(std::move(glide));
  }
  return S_OK;
}

HRESULT CMorvelanView::RequestStore() {
  if (!gameState || !gameState->storeAllowed) return 1;
  if (!gameState->falling) {
    // Repeated when the piece falls again (end of a rest, end of a glide).
    pendingStore = true;
    return S_OK;
  }
  pendingStore = false;
  if (HRESULT hr = StartStoreGlide(); Failed(hr)) return hr;
  lockTick = 0;
  return S_OK;
}

HRESULT CMorvelanView::StartStoreGlide() {
  if (!gameState) return E_POINTER;
  const PieceKind k = gameState->currentKind;
  const PieceKind s = gameState->storeKind;
  const std::int32_t c = gameState->column;
  const double f = gameState->CurrentY();
  gameState->Freeze();
  gameState->SwapStore();

  // Where the piece was on the screen, into the store box.
  const GlideRect where{boardRect.left + kCell * c, FallTop(boardRect.top, f), kPiecePixels,
                        kPiecePixels};
  auto out = MakeGlide(*this, where, AsGlide(storeRect), k, 0.0, 0);
  if (!out) return E_OUTOFMEMORY;
  animations.push_back(std::move(out));

  // The stored piece leaves the box for the well's entry.
  auto in =
      MakeGlide(*this, AsGlide(storeRect), AsGlide(entryRect), s, 0.0, kRedrawStore | kResumeFall);
  if (!in) return E_OUTOFMEMORY;
  PatchBox(BoxRecord::kStore);
  boxRecord_.SetDrawn(BoxRecord::kStore, gameState->storeKind);
  animations.push_back(std::move(in));
  return S_OK;
}

// ---- dropping bands ------------------------------------------------------

HRESULT CMorvelanView::StartDropLines(std::int32_t top, std::int32_t bottom, std::int32_t rows,
                                      float delay, bool last) {
  if (bottom < top) return E_INVALIDARG;
  // The landing asks only for rows of the well; other rows are taken as
  // they come, in 64 bits, and what lies outside an image is simply not
  // copied or cleared.
  const std::int64_t bandTop = std::int64_t{kCell} * top;
  const std::int64_t bandBottom = std::int64_t{kCell} * bottom;
  const std::int64_t pathBottom = bandBottom + std::int64_t{kCell} * rows;
  const std::int64_t screenTop = boardRect.top + bandTop;

  // A band of no rows (row 0 was cleared) has no picture, but still falls
  // its distance in the same time, so that its completion (the full
  // redraw, the bang) comes when a real top band would have arrived.
  std::shared_ptr<DDOffScreenSurface> band;
  if (bottom > top) {
    // Any band surface of the pool tall enough will do; not the snapshot,
    // nor the one-row pictures the clear itself works on.
    band = animationSurfaces.TakeFitting(device.get(), kWellWidth,
                                         std::max(Clamp32(bandBottom - bandTop), 3 * kCell),
                                         kWellHeight - kCell);
    if (!band) return E_FAIL;
    const platform::ColorKey transparent{0, 0};
    band->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &transparent);
    const Rect rowsInWell{0, Clamp32(bandTop), kWellWidth, Clamp32(bandBottom)};
    BltFastSurface(band.get(), 0, 0, wellSurface.get(), &rowsInWell, platform::DDBLTFAST_WAIT);
  }

  std::unique_ptr<DropLinesAnimation> drop(new (std::nothrow) DropLinesAnimation);
  if (!drop) return E_OUTOFMEMORY;  // the band goes with its owner
  drop->startTime = AnimationNow() + delay;
  const Rect onScreen{boardRect.left, Clamp32(screenTop),
                      Clamp32(std::int64_t{boardRect.left} + kWellWidth),
                      Clamp32(boardRect.top + bandBottom)};
  // 20 x the rows, as an unsigned 32-bit number of pixels.
  const auto distance = static_cast<std::uint32_t>(std::int64_t{kCell} * rows);
  if (band) {
    drop->SetUp(std::move(band), onScreen, distance,
                static_cast<std::uint32_t>(Clamp32(bandBottom - bandTop)));
  } else {
    drop->rect = onScreen;
    drop->distance = distance;
  }

  // From now on the band's rows and its path exist only in the animation.
  const Rect path{onScreen.left, onScreen.top, onScreen.right, Clamp32(boardRect.top + pathBottom)};
  const HRESULT work = BltFastSurface(workSurface.get(), path.left, path.top, backgroundImage.get(),
                                      &path, platform::DDBLTFAST_WAIT);
  const Rect pathInWell{0, Clamp32(bandTop), kWellWidth, Clamp32(pathBottom)};
  const HRESULT well = FillSurface(wellSurface.get(), &pathInWell, 0);
  const std::uint32_t pathRows = BoardRecord::Rows(top, std::int64_t{bottom} + rows);
  wellRecord_.ForgetRows(pathRows);
  if (Succeeded(work) && Succeeded(well)) {
    boardRecord_.RowsMatch(pathRows);
  } else {
    boardRecord_.RowsChanged(pathRows);
  }

  if (last) {
    drop->completionActions = kRedrawWell;
    drop->endSound = bangSound.get();
  }
  animations.push_back(std::move(drop));
  return S_OK;
}
