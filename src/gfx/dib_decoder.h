// Reader of packed DIBs (40-byte info header, colour table, pixel rows), the
// layout of the skin's bitmap files behind their 14-byte file header.
// Every read is bounded by the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/video/sdl_surface_ptr.h"

struct DibInfo {
  int width = 0;
  int rows = 0;             // absolute height
  bool bottomUp = true;     // positive biHeight
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::size_t tableEntries = 0;  // masks included
  std::size_t pixelOffset = 0;   // from the start of the header
  std::size_t stride = 0;        // bytes per row, padded to 4
};

// The layout of `dib` when it is one this reader decodes and all of its
// table and rows are present; none otherwise (short data, width <= 0,
// height 0 or INT_MIN, an oversized image, an unknown depth or compression,
// RLE included).
std::optional<DibInfo> ParseDibHeader(std::span<const std::uint8_t> dib);

// The picture upright in 32 bpp XRGB (raw values: red in bits 16-23), or
// null for any DIB ParseDibHeader refuses.
platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib);
