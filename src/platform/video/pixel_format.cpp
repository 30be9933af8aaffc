/*
 * Maps each pixel format to its size, SDL constant and colour bits, and a bit depth back to its
 * format. PixelFormatFromBits is the inverse of BitsPerPixel, so the two switches must change
 * together.
 */
#include "platform/video/pixel_format.h"

namespace platform {

int BitsPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb565: return 16;
    case PixelFormat::Rgb888: return 24;
    case PixelFormat::Xrgb8888: return 32;
  }
  // Reached only by a value outside the enumerators; BytesPerPixel is then 0 too.
  return 0;
}

int BytesPerPixel(PixelFormat format) { return BitsPerPixel(format) / 8; }

Uint32 SdlFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb565: return SDL_PIXELFORMAT_RGB565;
    // SDL names array formats by byte order in memory: blue comes first.
    case PixelFormat::Rgb888: return SDL_PIXELFORMAT_BGR24;
    case PixelFormat::Xrgb8888: return SDL_PIXELFORMAT_XRGB8888;
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}

std::optional<PixelFormat> PixelFormatFromBits(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 16: return PixelFormat::Rgb565;
    case 24: return PixelFormat::Rgb888;
    case 32: return PixelFormat::Xrgb8888;
    default: return std::nullopt;
  }
}

std::uint32_t ColourMask(PixelFormat format) {
  // The 24 and 32 bpp formats share a mask, so 0xFF102030 and 0x00102030 are the same colour once
  // masked.
  return format == PixelFormat::Rgb565 ? 0xFFFFu : 0xFFFFFFu;
}

}  // namespace platform
