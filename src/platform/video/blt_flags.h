// Flags and small records of the copy operations, with the values the game
// has always passed.
#pragma once

#include <cstdint>

namespace platform {

// BltFast flags.
inline constexpr std::uint32_t DDBLTFAST_NOCOLORKEY = 0x0;
inline constexpr std::uint32_t DDBLTFAST_SRCCOLORKEY = 0x1;
inline constexpr std::uint32_t DDBLTFAST_WAIT = 0x10;

// Blt flags.
inline constexpr std::uint32_t DDBLT_COLORFILL = 0x400;
inline constexpr std::uint32_t DDBLT_KEYSRC = 0x8000;
inline constexpr std::uint32_t DDBLT_ROP = 0x20000;
inline constexpr std::uint32_t DDBLT_WAIT = 0x1000000;

// Raster operation of a plain copy; the only one the store knows.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Colour-key slot.
inline constexpr std::uint32_t DDCKEY_SRCBLT = 0x8;

// Attached-surface capability.
inline constexpr std::uint32_t DDSCAPS_BACKBUFFER = 0x4;

struct BltFx {
  std::uint32_t size = 100;
  std::uint32_t rop = 0;
  std::uint32_t fillColor = 0;
};

// Only `low` is compared; the game always sets both bounds alike.
struct ColorKey {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
};

}  // namespace platform
