// Reader of packed DIBs (info header, colour table, pixel rows), the layout
// of the skin's bitmap files behind their 14-byte file header. The info
// header is taken at its own size: 40 (BITMAPINFOHEADER), 52 and 56 (with
// the masks inside), 108 (V4) or 124 (V5). Every read is bounded by the
// bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/video/sdl_surface_ptr.h"

struct DibInfo {
  int width = 0;
  int rows = 0;          // absolute height
  bool bottomUp = true;  // positive biHeight
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::size_t headerSize = 40;
  std::size_t tableEntries = 0;                       // masks behind a 40-byte header included
  std::size_t pixelOffset = 0;                        // from the start of the header
  std::size_t stride = 0;                             // bytes per row, padded to 4
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue
};

// The layout of `dib` when it is one this reader decodes and all of its
// table and rows are present; none otherwise (short data, an unknown header
// size, width <= 0, height 0 or INT_MIN, an oversized image, an unknown
// depth or compression: RLE, embedded JPEG or PNG), with `*why` (when
// given) saying what is wrong, e.g. "not a bitmap (bit count 64)".
//
// `pixelOffset` is where a file header says the rows begin, counted from
// the start of the info header. It is honoured when it lies at or past the
// end of the colour table; an offset inside the headers (0 included: many
// writers leave it so) means the rows follow the table, as they do in a
// packed DIB in memory, which passes none.
std::optional<DibInfo> ParseDibHeader(std::span<const std::uint8_t> dib,
                                      std::optional<std::uint64_t> pixelOffset = std::nullopt,
                                      std::string* why = nullptr);

// The layout of a whole BMP file: the DIB behind its 14-byte file header,
// with the rows where the file header's pixel offset says. The signature is
// not looked at.
std::optional<DibInfo> ParseBmpFile(std::span<const std::uint8_t> file, std::string* why = nullptr);

// What ParseBmpFile answers for a file of `fileSize` bytes, from its first
// bytes `head` alone: all of them, or at least kBmpHeadBytes.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 4 * 256;
std::optional<DibInfo> ParseBmpHead(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                    std::string* why = nullptr);

// The picture of `dib`, laid out as `info` (from ParseDibHeader on the same
// bytes) says, upright in 32 bpp XRGB (raw values: red in bits 16-23); null
// only when memory runs out.
platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib, const DibInfo& info);

// The same picture written straight into `pixels`: info.rows rows of
// info.width 32-bit pixels, `pitch` bytes apart.
void DecodeDibInto(std::span<const std::uint8_t> dib, const DibInfo& info, void* pixels,
                   std::ptrdiff_t pitch);

// The same for a packed DIB in memory; null for any DIB ParseDibHeader
// refuses.
platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib);
