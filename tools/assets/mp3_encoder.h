// MP3 encoding of the music through libmp3lame: constant bit rate, no ID3
// tag and no Xing frame, so the file starts with an audio frame.
#pragma once

#include <cstdint>
#include <vector>

// Mono 16-bit input. Throws std::runtime_error when the encoder refuses.
std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& samples, int rate, int kbps);
