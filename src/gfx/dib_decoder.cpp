/*
 * Checks the layout of a packed DIB and decodes it into upright 32-bit pixels. The parsers all end
 * in ParseLayout, which yields a DibInfo only when the table and the rows fit in the stated size;
 * those for BMP files step over the file header first. DecodeDibInto takes its offsets and row
 * sizes from that DibInfo without checking them again, so it must be given the whole DIB that the
 * DibInfo describes, even where only the head was parsed.
 */
#include "gfx/dib_decoder.h"

#include <bit>
#include <climits>
#include <cstring>

#include "platform/video/image_surface.h"
#include "platform/video/surface_limits.h"

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;

// Put together byte by byte, lowest first, so neither the alignment of the data nor the machine's
// byte order matters. The caller must know that four bytes are present at `at`.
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
  // The largest value of the field once shifted down; 0 for an empty mask.
  std::uint64_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined. Leaving
    // early keeps max at 0, for which Expand answers 0 instead of dividing by it.
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint32_t Expand(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    // Adding half of max rounds to the nearest value. For mask 0x7C00 max is 31: a field of 16
    // gives (4080 + 15) / 31 = 132, and a full field of 31 gives 255.
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

bool KnownHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool KnownDepth(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// Why a compression this reader does not decode is refused; empty when it
// decodes it at this depth.
std::string CompressionProblem(int bitCount, std::uint32_t compression) {
  if (compression == kRgb) return {};
  if (compression == kBitfields) {
    // The two depths at which DecodeDibInto applies the masks.
    if (bitCount == 16 || bitCount == 32) return {};
    return "unsupported bitmap (bit fields at " + std::to_string(bitCount) + " bits)";
  }
  switch (compression) {
    case kRle8:
      return "unsupported bitmap (RLE8 compression)";
    case kRle4:
      return "unsupported bitmap (RLE4 compression)";
    case kJpeg:
      return "unsupported bitmap (embedded JPEG)";
    case kPng:
      return "unsupported bitmap (embedded PNG)";
    default:
      return "unsupported bitmap (compression " + std::to_string(compression) + ")";
  }
}

std::optional<DibInfo> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// The layout of a DIB of `size` bytes of which `dib` holds the first ones:
// all of them, or at least the headers and the masks (a read of a file
// stopped short is a shorter `dib`, and is refused as such).
std::optional<DibInfo> ParseLayout(std::span<const std::uint8_t> dib, std::uint64_t size,
                                   std::optional<std::uint64_t> pixelOffset, std::string* why) {
  if (dib.size() < 4) return Refuse(why, "not a bitmap (too short)");
  const std::uint32_t headerSize = U32(dib, 0);
  if (!KnownHeaderSize(headerSize))
    return Refuse(why, "not a bitmap (header size " + std::to_string(headerSize) + ")");
  // Known sizes start at 40, so past this check the fixed fields read below, which end at byte 36,
  // are present.
  if (dib.size() < headerSize) return Refuse(why, "truncated bitmap (header cut short)");
  const auto width = static_cast<std::int32_t>(U32(dib, 4));
  const auto height = static_cast<std::int32_t>(U32(dib, 8));
  const int bitCount = U16(dib, 14);
  const std::uint32_t compression = U32(dib, 16);
  const std::uint32_t clrUsed = U32(dib, 32);
  if (!KnownDepth(bitCount))
    return Refuse(why, "not a bitmap (bit count " + std::to_string(bitCount) + ")");
  if (std::string problem = CompressionProblem(bitCount, compression); !problem.empty())
    return Refuse(why, std::move(problem));
  // INT_MIN has no positive counterpart in an int, so negating it for the row count would
  // overflow.
  if (width <= 0 || height == 0 || height == INT_MIN) {
    return Refuse(why, "not a bitmap (width " + std::to_string(width) + ", height " +
                           std::to_string(height) + ")");
  }

  DibInfo info;
  info.width = width;
  info.rows = height < 0 ? -height : height;
  info.bottomUp = height > 0;
  info.bitCount = bitCount;
  info.compression = compression;
  info.headerSize = headerSize;
  if (info.width > platform::kMaxSurfaceSide || info.rows > platform::kMaxSurfaceSide ||
      1LL * info.width * info.rows > platform::kMaxSurfacePixels) {
    return Refuse(why, "bitmap too large (" + std::to_string(info.width) + " x " +
                           std::to_string(info.rows) + ")");
  }

  // Taken as the header gives it, also above 8 bits, where the table is only stepped over. At 8
  // bits or fewer, 0 stands for a full table: 16 entries at 4 bits.
  std::uint64_t entries = clrUsed;
  if (bitCount <= 8 && clrUsed == 0) entries = 1u << bitCount;
  // A 40-byte header keeps its masks behind it; the longer ones inside.
  const bool masksBehind = compression == kBitfields && headerSize == kInfoHeaderSize;
  // The three 4-byte masks take the room of three entries: with no colours the table then ends at
  // 40 + 4 * 3 = 52.
  if (bitCount > 8 && masksBehind) entries += 3;
  const std::uint64_t tableEnd = headerSize + 4 * entries;
  // The table is measured against the stated size, since `dib` may be just the head. The masks are
  // read from `dib` itself below, so their 52 bytes must be at hand.
  if (tableEnd > size || (compression == kBitfields && dib.size() < kInfoHeaderSize + 12))
    return Refuse(why, "truncated bitmap (colour table cut short)");
  // For a 24-bit picture without a table tableEnd is 40: an offset of 0 becomes 40, while one of
  // 84 is kept.
  const std::uint64_t offset = pixelOffset && *pixelOffset >= tableEnd ? *pixelOffset : tableEnd;
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, 16 bytes.
  const std::uint64_t stride =
      (std::uint64_t{static_cast<std::uint32_t>(width)} * bitCount + 31) / 32 * 4;
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(info.rows);
  // The offset is tested first so that size - offset cannot wrap below zero.
  if (offset > size || pixelBytes > size - offset) {
    const std::uint64_t present = offset < size ? size - offset : 0;
    return Refuse(why, "truncated bitmap (" + std::to_string(present) + " of " +
                           std::to_string(pixelBytes) + " bytes of pixels)");
  }
  info.tableEntries = static_cast<std::size_t>(entries);
  info.pixelOffset = static_cast<std::size_t>(offset);
  info.stride = static_cast<std::size_t>(stride);
  if (compression == kBitfields) {
    // Right behind the 40 bytes either way: as the table or inside the header.
    for (std::size_t c = 0; c < 3; ++c) info.masks[c] = U32(dib, kInfoHeaderSize + 4 * c);
  }
  return info;
}

}  // namespace

std::optional<DibInfo> ParseDibHeader(std::span<const std::uint8_t> dib,
                                      std::optional<std::uint64_t> pixelOffset, std::string* why) {
  return ParseLayout(dib, dib.size(), pixelOffset, why);
}

std::optional<DibInfo> ParseBmpHead(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                    std::string* why) {
  if (head.size() <= kFileHeaderSize || fileSize <= kFileHeaderSize)
    return Refuse(why, "not a bitmap (too short)");
  // Counted from the start of the file, while ParseLayout counts from the info header: 54 becomes
  // 40.
  const std::uint64_t offset = U32(head, 10);
  // An offset inside the file header is below any table end: no offset.
  const std::uint64_t fromHeader = offset >= kFileHeaderSize ? offset - kFileHeaderSize : 0;
  return ParseLayout(head.subspan(kFileHeaderSize), fileSize - kFileHeaderSize, fromHeader, why);
}

std::optional<DibInfo> ParseBmpFile(std::span<const std::uint8_t> file, std::string* why) {
  return ParseBmpHead(file, file.size(), why);
}

platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib) {
  const auto info = ParseDibHeader(dib);
  if (!info) return nullptr;
  return DecodeDib(dib, *info);
}

platform::SdlSurfacePtr DecodeDib(std::span<const std::uint8_t> dib, const DibInfo& info) {
  platform::SdlSurfacePtr image = platform::MakeImageSurface(info.width, info.rows);
  if (!image) return nullptr;
  // The image may keep its rows further apart than 4 * width bytes, so its own pitch is passed on.
  DecodeDibInto(dib, info, image->pixels, image->pitch);
  return image;
}

void DecodeDibInto(std::span<const std::uint8_t> dib, const DibInfo& info, void* pixels,
                   std::ptrdiff_t pitch) {
  // Above 8 bits the entries are masks or unused colours, so no pixel is looked up in them.
  const std::size_t paletteSize = info.bitCount <= 8 ? info.tableEntries : 0;
  auto paletteColour = [&](std::uint32_t index) -> std::uint32_t {
    // A pixel can name an entry past the end of a short table; it comes out black instead of
    // reading the bytes behind the table.
    if (index >= paletteSize) return 0;
    // An entry is stored blue, green, red and a fourth byte, so this read puts red in bits 16-23
    // as the output wants it; the mask clears the fourth byte.
    return U32(dib, info.headerSize + 4 * index) & 0xFFFFFFu;
  };

  // Without bit fields these are DibInfo's default masks, 5 bits a channel, which suit plain
  // 16-bit pixels.
  const Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]);
  auto fieldColour = [&](std::uint32_t pixel) {
    return red.Expand(pixel) << 16 | green.Expand(pixel) << 8 | blue.Expand(pixel);
  };

  for (int y = 0; y < info.rows; ++y) {
    // The output runs from the top down: in a bottom-up file of 3 rows, y = 0 reads file row 2.
    const int fileRow = info.bottomUp ? info.rows - 1 - y : y;
    const std::span<const std::uint8_t> row = dib.subspan(
        info.pixelOffset + static_cast<std::size_t>(fileRow) * info.stride, info.stride);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch);
    // The skin's big pictures are 24-bit: a loop of their own, without
    // the choice of depth at every pixel.
    if (info.bitCount == 24) {
      const std::uint8_t* in = row.data();
      for (int x = 0; x < info.width; ++x, in += 3) {
        out[x] = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16;
      }
      continue;
    }
    for (int x = 0; x < info.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      std::uint32_t colour = 0;
      switch (info.bitCount) {
        case 1:
          // The leftmost pixel is in the highest bit: x = 10 reads byte 1, bit 5.
          colour = paletteColour((row[ux / 8] >> (7 - ux % 8)) & 1u);
          break;
        case 4:
          // The left pixel of a pair is in the high half: x = 4 takes the high four bits of byte
          // 2, x = 5 the low four.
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
          // Plain 32-bit pixels must not go through the default masks, which would pick out 5-bit
          // fields; their low 24 bits already have the output's layout.
          colour = info.compression == kBitfields ? fieldColour(U32(row, 4 * ux))
                                                  : U32(row, 4 * ux) & 0xFFFFFFu;
          break;
      }
      out[x] = colour;
    }
  }
}
