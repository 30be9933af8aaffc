// Saves a picture as a PNG file for the desktop: 8-bit RGB, no interlace,
// each row unfiltered, the pixel data compressed by zlib.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

// Throws std::runtime_error when zlib cannot compress.
std::vector<std::uint8_t> EncodePng(const Image& image);
