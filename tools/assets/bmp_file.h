// Saves a picture the way the game's bitmap loader reads it: a 14-byte file
// header, a 40-byte info header, no colour table, 24-bit BI_RGB rows stored
// bottom-up and padded to 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

std::vector<std::uint8_t> EncodeBmp24(const Image& image);
