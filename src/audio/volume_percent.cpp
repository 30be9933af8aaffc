#include "audio/volume_percent.h"

std::int32_t PercentToHundredthsDb(float percent) {
  if (!(percent > 0.0f)) percent = 0.0f;
  if (percent >= 100.0f) percent = 100.0f;
  const float decibels = percent - 100.0f;
  return static_cast<std::int32_t>(decibels * 100.0f);
}

float HundredthsDbToPercent(std::int32_t hundredthsDb) {
  return static_cast<float>(hundredthsDb) / 100.0f + 100.0f;
}
