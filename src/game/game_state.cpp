/*
 * Stores the falling piece's motion as a base row, a start tick and a speed, and works out its row
 * only when asked. Freeze and SetSpeed therefore fold the elapsed fall into y before they change
 * that motion. Kinds come from the seeded draw, so reordering draws changes the game a seed deals.
 */
#include "game/game_state.h"

#include <utility>

PieceKind GameState::DrawRandomKind() {
  // 64 bits keep 7 * r from overflowing; r = 0 gives 1 and r = kMax gives 1 + 6 = 7.
  const std::int64_t r = draw.Next();
  return static_cast<PieceKind>(1 + 7 * r / (std::int64_t{RuleDraw::kMax} + 1));
}

void GameState::NewGame() {
  well.cells.fill(WellCell{});
  storeAllowed = true;
  storeKind = DrawRandomKind();
  currentKind = DrawRandomKind();
  for (PieceKind& preview : previewKinds) preview = DrawRandomKind();
  score = 0;
  rowsCleared = 0;
  column = 3;
  rotation = 0;
  falling = true;
  running = true;
  y = -3.0;
  speed = InitialFallSpeed;
}

void GameState::ResetToSpawn() {
  // Column 3, row -3 keeps every rotation-0 shape above the well: no test needed.
  y = -3.0;
  column = 3;
  rotation = 0;
  startTick = Now();
}

bool GameState::SpawnNextPiece() {
  if (currentKind != PieceKind::None) return false;
  currentKind = previewKinds[0];
  previewKinds[0] = previewKinds[1];
  previewKinds[1] = previewKinds[2];
  previewKinds[2] = DrawRandomKind();
  ResetToSpawn();
  storeAllowed = true;
  return true;
}

bool GameState::SwapStore() {
  if (!storeAllowed) return false;
  std::swap(storeKind, currentKind);
  ResetToSpawn();
  storeAllowed = false;
  return true;
}

double GameState::CurrentY() const {
  if (paused || !falling) return y;
  // Unsigned difference: right across the tick counter's wrap.
  const std::uint32_t elapsed = Now() - startTick;
  return y + speed * static_cast<double>(elapsed);
}

bool GameState::Freeze() {
  if (currentKind == PieceKind::None) return false;
  // Must precede clearing falling: CurrentY then returns the bare y, losing the fall since
  // startTick.
  y = CurrentY();
  falling = false;
  return true;
}

double GameState::SetSpeed(double v) {
  y = CurrentY();
  startTick = Now();
  const double old = speed;
  speed = v;
  return old;
}
