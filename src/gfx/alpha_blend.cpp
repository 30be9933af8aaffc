/*
 * Mixes source pixels into locked destination memory, row by row. AlphaBlendSurface checks the
 * request, locks the source and picks one of three row loops by mode and depth; the scalar paths
 * divide through Div255, and BlendLanes does the same sum on four channels at once. Constant mode
 * at 24 and 32 bpp treats pixels as plain bytes, which lets BlendBytesConstant take eight at a
 * time.
 */
#include "gfx/alpha_blend.h"

#include <cstring>

namespace {

// (t + 1 + (t >> 8)) >> 8 equals t / 255 for every t up to 65535, and the
// blend sum never exceeds 255 * 255 + 127, so four channels fit in the
// 16-bit lanes of one 64-bit word without carrying into each other.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t kOnes = 0x0001000100010001ull;

inline std::uint32_t Div255(std::uint32_t t) { return (t + 1 + (t >> 8)) >> 8; }

// Adding 127 before the division rounds to the nearest value: s = 1, d = 0 gives 1 at a = 128 (255
// / 255) and 0 at a = 127 (254 / 255). The alpha must be 0..255, or 255 - a wraps.
inline std::uint32_t BlendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  return Div255(s * a + d * (255 - a) + 127);
}

inline std::uint64_t BlendLanes(std::uint64_t s, std::uint64_t d, std::uint64_t a,
                                std::uint64_t ia) {
  const std::uint64_t t = s * a + d * ia + 127 * kOnes;
  // The inner mask keeps the low byte of the next lane out of each lane's t >> 8.
  return ((t + kOnes + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

void Blend565(std::uint8_t* d, const std::uint8_t* s, int width, std::uint32_t a) {
  for (int x = 0; x < width; ++x) {
    std::uint16_t sp, dp;
    std::memcpy(&sp, s + 2 * x, 2);
    std::memcpy(&dp, d + 2 * x, 2);
    const std::uint32_t r = BlendChannel(sp >> 11, dp >> 11, a);
    const std::uint32_t g = BlendChannel((sp >> 5) & 63u, (dp >> 5) & 63u, a);
    const std::uint32_t b = BlendChannel(sp & 31u, dp & 31u, a);
    const auto out = static_cast<std::uint16_t>(r << 11 | g << 5 | b);
    std::memcpy(d + 2 * x, &out, 2);
  }
}

// Each colour byte of the source must be no larger than its alpha: with alpha 100 and d = 255 the
// sum is at most 155 + 100 = 255, which still fits the byte.
void BlendPremultiplied32(std::uint8_t* d, const std::uint8_t* s, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t inverse = 255 - s[4 * x + 3];
    for (int c = 0; c < 4; ++c) {
      const std::uint32_t v = Div255(d[4 * x + c] * inverse + 127) + s[4 * x + c];
      d[4 * x + c] = static_cast<std::uint8_t>(v);
    }
  }
}

}  // namespace

void BlendBytesConstant(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint32_t a) {
  const std::uint64_t ia = 255 - a;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t sw, dw;
    std::memcpy(&sw, s + i, 8);
    std::memcpy(&dw, d + i, 8);
    // Splitting the bytes over two words gives each one 16 bits of room for its products. Each
    // result goes back to its own position, so byte order does not matter.
    const std::uint64_t even = BlendLanes(sw & kLanes, dw & kLanes, a, ia);
    const std::uint64_t odd = BlendLanes((sw >> 8) & kLanes, (dw >> 8) & kLanes, a, ia);
    const std::uint64_t out = even | odd << 8;
    std::memcpy(d + i, &out, 8);
  }
  for (; i < n; ++i) d[i] = static_cast<std::uint8_t>(BlendChannel(s[i], d[i], a));
}

bool AlphaBlendSurface(const LockedPixels& dst, std::int32_t dstX, std::int32_t dstY,
                       DDSurface* src, std::int32_t srcX, std::int32_t srcY, std::int32_t width,
                       std::int32_t height, std::uint32_t flags) {
  if (!src) return false;
  // 0x00800000 means constant alpha 128; 0x01000000 selects premultiplied mode, where a is not
  // used.
  const std::uint32_t a = (flags >> 16) & 0xFFu;
  const bool premultiplied = (flags >> 24) != 0;
  const std::uint32_t bpp = dst.bitsPerPixel;
  if (bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (premultiplied && bpp != 32) return false;
  if (!dst.bits) return false;

  LockedPixels source;
  InitLockedPixels(source);
  if (!LockSurface(src, source)) return false;
  const platform::SurfaceDesc& sd = src->Desc();
  // The source is locked by now, so a mismatch is carried in ok down to the single UnlockSurface
  // instead of returning early. An empty rectangle counts as fitting and blends nothing.
  const bool fits = width <= 0 || height <= 0 ||
                    (srcX >= 0 && srcY >= 0 && std::int64_t{srcX} + width <= sd.width &&
                     std::int64_t{srcY} + height <= sd.height);
  const bool ok = source.bitsPerPixel == bpp && fits;
  if (ok && width > 0 && height > 0) {
    const std::ptrdiff_t b = bpp / 8;
    for (std::int32_t k = 0; k < height; ++k) {
      std::uint8_t* d = dst.bits + static_cast<std::ptrdiff_t>(dstY + k) * dst.pitch + dstX * b;
      const std::uint8_t* s =
          source.bits + static_cast<std::ptrdiff_t>(srcY + k) * source.pitch + srcX * b;
      if (premultiplied)
        BlendPremultiplied32(d, s, width);
      else if (bpp == 16)
        Blend565(d, s, width, a);
      else
        BlendBytesConstant(d, s, static_cast<std::size_t>(width) * static_cast<std::size_t>(b), a);
    }
  }
  UnlockSurface(src);
  return ok;
}
