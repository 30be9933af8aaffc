// The game's volumes are percentages; the platform's are hundredths of a
// decibel: (p - 100) x 100, so 100 is full volume and 0 is silence.
#pragma once

#include <cstdint>

// Clamps to 0..100 first; NaN counts as silence.
std::int32_t PercentToHundredthsDb(float percent);
float HundredthsDbToPercent(std::int32_t hundredthsDb);

// The player's volume (0 to 100, as loud as the sound's amplitude) as the
// game's level: 100 stays 100, each halving of the amplitude takes about
// 6 off, 0 is silence.
float LevelFromPlayerVolume(int volume);
