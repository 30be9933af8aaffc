// The side panel on the work image: preview boxes, store box and score,
// each redrawn over its background patch only when its value changed.
#include <array>
#include <cwchar>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"

namespace {

// The background under `box`, which the background image holds in screen
// coordinates. Failures are ignored: the box is drawn over it anyway.
void PatchBackground(DDSurface* target, DDSurface* background, const platform::Rect& box) {
  BltFastSurface(target, box.left, box.top, background, &box, platform::DDBLTFAST_WAIT);
}

DDSurface* BlockImage(const std::array<std::unique_ptr<DDOffScreenSurface>, PieceKindCount>& images,
                      PieceKind kind) {
  const std::int32_t index = KindIndex(kind);
  if (index < 0 || index >= PieceKindCount) return nullptr;
  return images[static_cast<std::size_t>(index)].get();
}

}  // namespace

HRESULT CMorvelanView::DrawPreviewBoxes(DDSurface* target) {
  if (!gameState) return S_OK;
  for (std::size_t i = 0; i < previewRects.size(); ++i) {
    const PieceKind kind = gameState->previewKinds[i];
    if (kind == drawnPreviewKinds[i]) continue;
    PatchBackground(target, backgroundImage.get(), previewRects[i]);
    drawnPreviewKinds[i] = kind;
    if (HRESULT hr =
            DrawPiece(previewRects[i], target, BlockImage(blockImages, kind), kind, 0, kPlaceInBox);
        Failed(hr)) {
      return hr;
    }
  }
  return S_OK;
}

HRESULT CMorvelanView::DrawStoreBox(DDSurface* target) {
  if (!gameState) return S_OK;
  const PieceKind kind = gameState->storeKind;
  if (kind == drawnStoreKind) return S_OK;
  PatchBackground(target, backgroundImage.get(), storeRect);
  drawnStoreKind = kind;
  return DrawPiece(storeRect, target, BlockImage(blockImages, kind), kind, 0, kPlaceInBox);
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
  if (scoreFont) DrawString(scoreFont.get(), target, scoreRect.left, scoreRect.top, text.data());
  return S_OK;
}
