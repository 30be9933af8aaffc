// Same-format pixel loops behind fills and copies: plain row copies are the
// fast path (SDL's own blitter uses non-temporal stores that cost more than
// memcpy for the frame sizes the game moves).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelSpan {
  std::uint8_t* bits;
  std::ptrdiff_t pitch;
};

struct ConstPixelSpan {
  const std::uint8_t* bits;
  std::ptrdiff_t pitch;
};

void FillPixels(PixelSpan dst, int width, int height, int bytesPerPixel, std::uint32_t raw);
// Rows may overlap (a copy within one surface); the order handles it.
void CopyPixels(PixelSpan dst, ConstPixelSpan src, int width, int height, int bytesPerPixel);
// Skips source pixels whose colour bits equal `key`. Must not overlap.
void CopyPixelsKeyed(PixelSpan dst, ConstPixelSpan src, int width, int height, int bytesPerPixel,
                     std::uint32_t key, std::uint32_t colourMask);

// The same without vector instructions, for the benchmark that keeps the
// vector paths honest.
void CopyPixelsKeyedPlain(PixelSpan dst, ConstPixelSpan src, int width, int height,
                          int bytesPerPixel, std::uint32_t key, std::uint32_t colourMask);

}  // namespace platform
