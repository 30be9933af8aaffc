// The three pixel formats the game can meet. Raw values: 32 bpp has red in
// bits 16-23, green 8-15, blue 0-7 (top byte unused); 24 bpp is the same
// value stored as three bytes, low byte first; 16 bpp is 5-6-5.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace platform {

enum class PixelFormat { Rgb565, Rgb888, Xrgb8888 };

int BitsPerPixel(PixelFormat format);
int BytesPerPixel(PixelFormat format);
Uint32 SdlFormat(PixelFormat format);
// The format of a bit depth, or none for a depth the store does not know.
std::optional<PixelFormat> PixelFormatFromBits(int bitsPerPixel);
// The bits of a raw value that are colour (the unused byte of 32 bpp and
// anything above the pixel size are not).
std::uint32_t ColourMask(PixelFormat format);

}  // namespace platform
