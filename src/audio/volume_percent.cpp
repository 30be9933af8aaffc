/*
 * Maps percentages to hundredths of a decibel and back along a straight line, and a player's
 * volume to a level logarithmically.
 */
#include "audio/volume_percent.h"

#include <cmath>

std::int32_t PercentToHundredthsDb(float percent) {
  // Written negated because NaN fails every comparison and so also becomes 0.
  if (!(percent > 0.0f)) percent = 0.0f;
  if (percent >= 100.0f) percent = 100.0f;
  const float decibels = percent - 100.0f;
  return static_cast<std::int32_t>(decibels * 100.0f);
}

float HundredthsDbToPercent(std::int32_t hundredthsDb) {
  return static_cast<float>(hundredthsDb) / 100.0f + 100.0f;
}

float LevelFromPlayerVolume(int volume) {
  // The logarithm has no finite value at 0, hence the early return; 50 gives about 93.98.
  if (volume <= 0) return 0.0f;
  if (volume >= 100) return 100.0f;
  // The level's steps are decibels: 20 log10 of the amplitude's ratio.
  return static_cast<float>(100.0 + 20.0 * std::log10(volume / 100.0));
}
