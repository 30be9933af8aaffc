// Whether the game's sound devices can play a WAV file's samples, asked
// before any device is open (the skin checker asks it).
#pragma once

#include "platform/audio/wave_format.h"

namespace platform {

// The formats a sound buffer of the game's output (DefaultOutputFormat)
// takes: CanConvert's rule.
bool CanPlayWave(const WaveFormat& format);

}  // namespace platform
