// The game's volumes are percentages; the platform's are hundredths of a
// decibel: (p - 100) x 100, so 100 is full volume and 0 is silence.
#pragma once

#include <cstdint>

// Clamps to 0..100 first; NaN counts as silence.
std::int32_t PercentToHundredthsDb(float percent);
float HundredthsDbToPercent(std::int32_t hundredthsDb);
