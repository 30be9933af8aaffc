// The background music: an original 16-bar tune in A minor at 96 beats a
// minute (40 seconds), written to loop without a seam.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int MusicRate = 44100;

// Mono, MusicRate samples a second.
std::vector<std::int16_t> ComposeMusic();
