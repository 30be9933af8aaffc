// The side panel on the work image: preview boxes, store box and score,
// each redrawn over its background patch only when its value changed.
#include <array>
#include <cwchar>
#include <optional>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"

namespace {

// The background under `box`, which the background image holds in screen
// coordinates. Failures are ignored: the box is drawn over it anyway.
void PatchBackground(DDSurface* target, DDSurface* background, const Rect& box) {
  BltFastSurface(target, box.left, box.top, background, &box, platform::DDBLTFAST_WAIT);
}

DDSurface* BlockImage(const std::array<std::unique_ptr<DDOffScreenSurface>, PieceKindCount>& images,
                      PieceKind kind) {
  const std::int32_t index = KindIndex(kind);
  if (index < 0 || index >= PieceKindCount) return nullptr;
  return images[static_cast<std::size_t>(index)].get();
}

}  // namespace

const Rect& CMorvelanView::BoxRect(std::size_t i) const {
  return i == BoxRecord::kStore ? storeRect : previewRects[i];
}

HRESULT CMorvelanView::PatchBox(std::size_t i) {
  const Rect& box = BoxRect(i);
  DDSurface* work = workSurface.get();
  DDSurface* background = backgroundImage.get();
  std::optional<PieceKind> shown;
  if (PatchesBoxesInPart() && Usable(work) && Usable(background) && Inside(box, *work) &&
      Inside(box, *background)) {
    shown = boxRecord_.Shown(i, box, work, background);
  }
  HRESULT hr = S_OK;
  if (!shown) {
    hr = BltFastSurface(work, box.left, box.top, background, &box, platform::DDBLTFAST_WAIT);
  } else {
    // The rest of the box holds the background already.
    const PiecePlacement place = PlacePiecePicture(box, *shown, 0, kPlaceInBox);
    for (std::size_t b = 0; b < place.count; ++b) {
      const Point at = place.blocks[b];
      const Rect block{at.x, at.y, at.x + kCellPixels, at.y + kCellPixels};
      const HRESULT copied =
          BltFastSurface(work, at.x, at.y, background, &block, platform::DDBLTFAST_WAIT);
      if (Failed(copied)) hr = copied;
    }
  }
  if (Succeeded(hr)) {
    boxRecord_.Shows(i, box, PieceKind::None, work, background);
  } else {
    boxRecord_.Forget(i);
  }
  return hr;
}

HRESULT CMorvelanView::RedrawBox(DDSurface* target, std::size_t i, PieceKind kind) {
  const Rect& box = BoxRect(i);
  const bool onWork = target == workSurface.get();
  if (onWork) {
    PatchBox(i);
  } else {
    PatchBackground(target, backgroundImage.get(), box);
  }
  const HRESULT hr = DrawPiece(box, target, BlockImage(blockImages, kind), kind, 0, kPlaceInBox);
  // Known only when its patch was.
  if (onWork && boxRecord_.Shown(i, box, workSurface.get(), backgroundImage.get())) {
    boxRecord_.Shows(i, box, Succeeded(hr) ? kind : PieceKind::None, workSurface.get(),
                     backgroundImage.get());
  }
  return hr;
}

HRESULT CMorvelanView::DrawPreviewBoxes(DDSurface* target) {
  if (!gameState) return S_OK;
  for (std::size_t i = 0; i < previewRects.size(); ++i) {
    const PieceKind kind = gameState->previewKinds[i];
    if (kind == boxRecord_.Drawn(i)) continue;
    boxRecord_.SetDrawn(i, kind);
    if (const HRESULT hr = RedrawBox(target, i, kind); Failed(hr)) return hr;
  }
  return S_OK;
}

HRESULT CMorvelanView::DrawStoreBox(DDSurface* target) {
  if (!gameState) return S_OK;
  const PieceKind kind = gameState->storeKind;
  if (kind == boxRecord_.Drawn(BoxRecord::kStore)) return S_OK;
  boxRecord_.SetDrawn(BoxRecord::kStore, kind);
  return RedrawBox(target, BoxRecord::kStore, kind);
}

HRESULT CMorvelanView::DrawScore(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  if (!gameState) return S_OK;
  const std::int32_t score = gameState->score;
  if (score == drawnScore) return S_OK;
  PatchBackground(target, backgroundImage.get(), scoreRect);
  drawnScore = score;
  std::array<wchar_t, 16> text{};
  std::swprintf(text.data(), text.size(), L"%d", score);
  if (scoreFont) {
    DrawString(scoreFont.get(), target, scoreRect.left, scoreRect.top, text.data());
    // The text is not clipped to its box: a long one may reach the board
    // or another box.
    const Rect drawn = StringBounds(scoreFont.get(), scoreRect.left, scoreRect.top, text.data());
    if (Overlaps(drawn, BoardArea(boardRect, kWellWidth, kWellHeight))) boardRecord_.Forget();
    for (std::size_t i = 0; i <= BoxRecord::kStore; ++i) {
      if (Overlaps(drawn, BoxRect(i))) boxRecord_.Forget(i);
    }
  }
  return S_OK;
}
