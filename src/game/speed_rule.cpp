#include "game/speed_rule.h"

double SpeedCandidate(std::uint32_t nextPieceId) {
  const double candidate = ((nextPieceId / 25u) * 0.25 + 2.0) / 1000.0;
  return candidate >= MaxFallSpeed ? MaxFallSpeed : candidate;
}

bool ApplySpeedRule(GameState& state, double& fallSpeed) {
  const double candidate = SpeedCandidate(state.well.nextPieceId);
  if (!(candidate > fallSpeed)) return false;
  fallSpeed = candidate;
  // SetSpeed fixes the piece where it is, so the change does not make it jump.
  state.SetSpeed(candidate);
  return true;
}
