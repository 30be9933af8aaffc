// Saves 16-bit PCM as a RIFF WAVE file: "fmt " of 16 bytes, then "data".
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int rate,
                                      int channels);
