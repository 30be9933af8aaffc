#include "gfx/dib_decoder.h"

#include <bit>
#include <climits>
#include <cstring>

#include "platform/video/surface_limits.h"

namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
         std::uint32_t{d[at + 3]} << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// One channel of a bitfield pixel, rounded to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint32_t Expand(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

bool KnownFormat(int bitCount, std::uint32_t compression) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return compression == kRgb;
    case 16:
    case 32:
      return compression == kRgb || compression == kBitfields;
    default:
      return false;
  }
}

}  // namespace

std::optional<DibInfo> ParseDibHeader(std::span<const std::uint8_t> dib) {
  if (dib.size() < kHeaderSize) return std::nullopt;
  const auto width = static_cast<std::int32_t>(U32(dib, 4));
  const auto height = static_cast<std::int32_t>(U32(dib, 8));
  const int bitCount = U16(dib, 14);
  const std::uint32_t compression = U32(dib, 16);
  const std::uint32_t clrUsed = U32(dib, 32);
  if (width <= 0 || height == 0 || height == INT_MIN) return std::nullopt;
  if (!KnownFormat(bitCount, compression)) return std::nullopt;

  DibInfo info;
  info.width = width;
  info.rows = height < 0 ? -height : height;
  info.bottomUp = height > 0;
  info.bitCount = bitCount;
  info.compression = compression;
  if (info.width > platform::kMaxSurfaceSide || info.rows > platform::kMaxSurfaceSide ||
      1LL * info.width * info.rows > platform::kMaxSurfacePixels)
    return std::nullopt;

  std::uint64_t entries = clrUsed;
  if (bitCount <= 8 && clrUsed == 0) entries = 1u << bitCount;
  if (bitCount > 8 && compression == kBitfields) entries += 3;
  const std::uint64_t offset = kHeaderSize + 4 * entries;
  const std::uint64_t stride = (std::uint64_t{static_cast<std::uint32_t>(width)} * bitCount + 31) / 32 * 4;
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(info.rows);
  if (offset > dib.size() || pixelBytes > dib.size() - offset) return std::nullopt;
  info.tableEntries = static_cast<std::size_t>(entries);
  info.pixelOffset = static_cast<std::size_t>(offset);
  info.stride = static_cast<std::size_t>(stride);
  return info;
}

platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib) {
  const auto info = ParseDibHeader(dib);
  if (!info) return nullptr;
  platform::SdlSurfacePtr image(
      SDL_CreateRGBSurfaceWithFormat(0, info->width, info->rows, 32, SDL_PIXELFORMAT_XRGB8888));
  if (!image) return nullptr;

  const std::size_t paletteSize = info->bitCount <= 8 ? info->tableEntries : 0;
  auto paletteColour = [&](std::uint32_t index) -> std::uint32_t {
    if (index >= paletteSize) return 0;
    return U32(dib, kHeaderSize + 4 * index) & 0xFFFFFFu;
  };

  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16 bpp BI_RGB is 5-5-5
  if (info->compression == kBitfields) {
    for (int c = 0; c < 3; ++c) masks[c] = U32(dib, kHeaderSize + 4 * c);
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  auto fieldColour = [&](std::uint32_t pixel) {
    return red.Expand(pixel) << 16 | green.Expand(pixel) << 8 | blue.Expand(pixel);
  };

  for (int y = 0; y < info->rows; ++y) {
    const int fileRow = info->bottomUp ? info->rows - 1 - y : y;
    const std::span<const std::uint8_t> row =
        dib.subspan(info->pixelOffset + static_cast<std::size_t>(fileRow) * info->stride,
                    info->stride);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(image->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * image->pitch);
    for (int x = 0; x < info->width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      std::uint32_t colour = 0;
      switch (info->bitCount) {
        case 1:
          colour = paletteColour((row[ux / 8] >> (7 - ux % 8)) & 1u);
          break;
        case 4:
          colour = paletteColour((row[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xFu);
          break;
        case 8:
          colour = paletteColour(row[ux]);
          break;
        case 16:
          colour = fieldColour(U16(row, 2 * ux));
          break;
        case 24:
          colour = std::uint32_t{row[3 * ux]} | std::uint32_t{row[3 * ux + 1]} << 8 |
                   std::uint32_t{row[3 * ux + 2]} << 16;
          break;
        case 32:
          colour = info->compression == kBitfields ? fieldColour(U32(row, 4 * ux))
                                                   : U32(row, 4 * ux) & 0xFFFFFFu;
          break;
      }
      out[x] = colour;
    }
  }
  return image;
}
