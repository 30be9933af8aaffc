// The model of one game: score, well, store, previews and the falling piece.
#pragma once

#include <array>
#include <cstdint>

#include "base/hresult.h"
#include "game/piece_kind.h"
#include "game/rule_draw.h"
#include "game/tick_clock.h"
#include "game/well.h"

inline constexpr double InitialFallSpeed = 0.002;  // rows per millisecond

enum ShiftDirection : std::int32_t {
  ShiftLeft = 1,
  ShiftRight = 2,
  ShiftDown = 3,
  ShiftDrop = 4,
};

// Single-threaded: the window thread alone calls it. The fields are read by
// the view and the renderer and set by the frame update and the animations.
class GameState {
 public:
  // `clock` supplies "now" and must outlive the state.
  explicit GameState(const TickClock& clock) : clock_(&clock) {}

  // A kind 1..7, all equally likely, from `draw`.
  PieceKind DrawRandomKind();

  // Clears the well's cells and deals store, piece and previews in that
  // order. The piece counter, row flags, completed rows, startTick and
  // paused are left as they are.
  void NewGame();

  // False, changing nothing, while a piece is in play.
  bool SpawnNextPiece();

  // Exchanges the piece with the store once per spawned piece; false after that.
  bool SwapStore();

  // Row position now: y plus the fall since startTick unless paused or resting.
  double CurrentY() const;

  // The clock the fall runs on.
  const TickClock& Clock() const { return *clock_; }
  std::uint32_t Now() const { return clock_->Now(); }

  // Fixes y and stops the fall; false without a piece.
  bool Freeze();

  // Fixes y, restarts the clock and sets the speed; returns the old speed.
  double SetSpeed(double v);

  // 1 when the move happened; the well's code when it does not fit;
  // E_INVALIDARG for an unknown direction. `amount` is unused by ShiftDrop.
  HRESULT ShiftPiece(ShiftDirection direction, double amount = 1.0);

  // 1 after a turn in place or a kick off the right wall, 0 after a kick off
  // the left wall, else the well's code with nothing changed.
  HRESULT RotatePiece(bool clockwise);

  // Box row at which the piece will rest; 20 without a piece. It may lie
  // above CurrentY() once the piece has passed its resting place.
  std::int32_t LandingRow() const;

  // Scores the completed rows, counts them and removes them from the well.
  void ResolveCompletedRows();

  std::int32_t score = 0;
  std::uint32_t rowsCleared = 0;  // in this game, for the best scores
  bool running = false;
  bool paused = true;
  bool falling = false;
  Well well;
  PieceKind storeKind = PieceKind::None;
  bool storeAllowed = false;
  std::array<PieceKind, 3> previewKinds{};  // [0] comes next
  PieceKind currentKind = PieceKind::None;  // None between landing and spawn
  std::int32_t column = 0;                  // well column of box column 0
  double y = 0.0;                           // row of box row 0 at startTick
  std::int32_t rotation = 0;
  std::uint32_t startTick = 0;
  double speed = 0.0;  // rows per millisecond
  // The rules' random numbers: the kinds here, and the game-over tumble.
  RuleDraw draw;

 private:
  void ResetToSpawn();

  const TickClock* clock_;
};
