// The fall shared by dropping bands and exploding rows.
#pragma once

#include <cmath>

// Pixels fallen from rest after `seconds` (1200 t^2), truncated toward
// zero; 0 for a time not yet begun. Callers compare before converting, so
// any magnitude is safe.
inline double FallDistance(double seconds) {
  if (!(seconds > 0.0)) return 0.0;
  return std::trunc(1200.0 * seconds * seconds);
}
