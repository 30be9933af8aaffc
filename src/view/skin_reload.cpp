// The skin loaded anew while the game runs, for skin makers: the old
// images stay until the new ones have all loaded.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/paths/path_text.h"
#include "view/morvelan_view.h"

namespace {

// Every member the loader fills, in one list for keeping and putting back.
constexpr std::unique_ptr<DDOffScreenSurface> CMorvelanView::*kSkinImages[] = {
    &CMorvelanView::titleImage,        &CMorvelanView::pauseImage,
    &CMorvelanView::optionScreenImage, &CMorvelanView::gameOverImage,
    &CMorvelanView::backgroundImage,   &CMorvelanView::startImage,
    &CMorvelanView::optionsImage,      &CMorvelanView::exitImage};

}  // namespace

HRESULT CMorvelanView::ReloadSkin() {
  if (lateLoadsHeld_ || holdLateLoads) return S_FALSE;
  if (!device) return E_FAIL;
  const std::optional<std::wstring> folder = GameFolder();
  const std::optional<std::wstring> layoutPath =
      folder ? platform::JoinPath(*folder, L"layout.ini") : std::nullopt;
  if (!layoutPath) {
    loadFailure = "the game's folder is unknown";
    return E_FAIL;
  }
  // Glides and bands draw from the images about to be replaced.
  FinishAnimations();

  struct Kept {
    std::array<std::unique_ptr<DDOffScreenSurface>, std::size(kSkinImages)> images;
    std::array<std::unique_ptr<DDOffScreenSurface>, PieceKindCount> blocks;
    Rect entry, board, name, score, store;
    std::array<Rect, 3> previews;
    bool boardInPart, boxesInPart;
    std::vector<HeldImage> held;  // the options screen waits for its screen
    std::uint64_t heldBudget;
  } kept{{},        {},           entryRect,    boardRect,    nameRect,    scoreRect,
         storeRect, previewRects, boardInPart_, boxesInPart_, heldImages_, heldBudget_};
  for (std::size_t i = 0; i < std::size(kSkinImages); ++i) {
    kept.images[i] = std::move(this->*kSkinImages[i]);
  }
  kept.blocks = std::move(blockImages);

  // Loaded as at the start, so that what waits for its screen still waits.
  holdLateLoads = true;
  HRESULT hr = LoadLayout(*layoutPath);
  holdLateLoads = false;
  if (Succeeded(hr)) hr = LoadHeldImages();
  if (Failed(hr)) {
    for (std::size_t i = 0; i < std::size(kSkinImages); ++i) {
      this->*kSkinImages[i] = std::move(kept.images[i]);
    }
    blockImages = std::move(kept.blocks);
    entryRect = kept.entry;
    boardRect = kept.board;
    nameRect = kept.name;
    scoreRect = kept.score;
    storeRect = kept.store;
    previewRects = kept.previews;
    boardInPart_ = kept.boardInPart;
    boxesInPart_ = kept.boxesInPart;
    heldImages_ = std::move(kept.held);
    heldBudget_ = kept.heldBudget;
    // LoadLayout forgot what the work image holds; the old skin is drawn
    // whole again, as after any change.
    InvalidateView();
    return hr;
  }

  // New block images: every cell of the well image is drawn again.
  wellRecord_.Forget();
  if (gameState) RenderWellRows(true);
  InvalidateView();
  overlays_ = platform::ChangedArea::All();
  frameArea_ = platform::ChangedArea::All();
  const std::optional<std::wstring> sounds = soundFolder ? soundFolder : folder;
  return CreateSounds(*sounds);
}
