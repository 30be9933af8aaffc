// The rise of the fall speed with the number of pieces placed.
#pragma once

#include <cstdint>

#include "game/game_state.h"

inline constexpr double MaxFallSpeed = 0.02;  // rows per millisecond

// Speed earned by the pieces placed so far (`nextPieceId` counts them, across
// games): a quarter row per second more for every 25, capped at MaxFallSpeed.
double SpeedCandidate(std::uint32_t nextPieceId);

// The landing step's speed rule. `fallSpeed` is the highest speed reached in
// this game, owned by the view; it and the piece's speed only ever rise.
// Returns true when the speed was raised.
bool ApplySpeedRule(GameState& state, double& fallSpeed);
