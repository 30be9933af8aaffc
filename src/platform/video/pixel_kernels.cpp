#include "platform/video/pixel_kernels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

std::uint32_t Load24(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

std::uint32_t Load16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

// One row of 32-bit pixels: a select instead of a branch, since keyed
// images mix key and picture unpredictably.
void KeyedRow32(std::uint8_t* d, const std::uint8_t* s, int width, std::uint32_t key,
                std::uint32_t colourMask) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
  const __m128i mask = _mm_set1_epi32(static_cast<int>(colourMask));
  for (; x + 4 <= width; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
    const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(sv, mask), keys);
    const __m128i out = _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, sv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), out);
  }
#endif
  for (; x < width; ++x) {
    std::uint32_t v;
    std::memcpy(&v, s + 4 * x, 4);
    if ((v & colourMask) != key) std::memcpy(d + 4 * x, &v, 4);
  }
}

}  // namespace

void FillPixels(PixelSpan dst, int width, int height, int bytesPerPixel, std::uint32_t raw) {
  if (width <= 0 || height <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
  std::uint8_t* first = dst.bits;
  switch (bytesPerPixel) {
    case 2: {
      const auto v = static_cast<std::uint16_t>(raw);
      for (int x = 0; x < width; ++x) std::memcpy(first + 2 * x, &v, 2);
      break;
    }
    case 3:
      for (int x = 0; x < width; ++x) {
        first[3 * x] = static_cast<std::uint8_t>(raw);
        first[3 * x + 1] = static_cast<std::uint8_t>(raw >> 8);
        first[3 * x + 2] = static_cast<std::uint8_t>(raw >> 16);
      }
      break;
    case 4:
      for (int x = 0; x < width; ++x) std::memcpy(first + 4 * x, &raw, 4);
      break;
    default:
      return;
  }
  for (int y = 1; y < height; ++y) std::memcpy(dst.bits + y * dst.pitch, first, rowBytes);
}

void CopyPixels(PixelSpan dst, ConstPixelSpan src, int width, int height, int bytesPerPixel) {
  if (width <= 0 || height <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
  // Copying downwards within one surface must start with the last row.
  if (dst.bits > src.bits) {
    for (int y = height - 1; y >= 0; --y)
      std::memmove(dst.bits + y * dst.pitch, src.bits + y * src.pitch, rowBytes);
    return;
  }
  const std::uint8_t* dstEnd = dst.bits + (height - 1) * dst.pitch + rowBytes;
  const std::uint8_t* srcEnd = src.bits + (height - 1) * src.pitch + rowBytes;
  const bool disjoint = dstEnd <= src.bits || srcEnd <= dst.bits;
  for (int y = 0; y < height; ++y) {
    if (disjoint)
      std::memcpy(dst.bits + y * dst.pitch, src.bits + y * src.pitch, rowBytes);
    else
      std::memmove(dst.bits + y * dst.pitch, src.bits + y * src.pitch, rowBytes);
  }
}

void CopyPixelsKeyed(PixelSpan dst, ConstPixelSpan src, int width, int height, int bytesPerPixel,
                     std::uint32_t key, std::uint32_t colourMask) {
  if (width <= 0 || height <= 0) return;
  key &= colourMask;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* d = dst.bits + y * dst.pitch;
    const std::uint8_t* s = src.bits + y * src.pitch;
    switch (bytesPerPixel) {
      case 4:
        KeyedRow32(d, s, width, key, colourMask);
        break;
      case 3:
        for (int x = 0; x < width; ++x) {
          if (Load24(s + 3 * x) != key) std::memcpy(d + 3 * x, s + 3 * x, 3);
        }
        break;
      case 2:
        for (int x = 0; x < width; ++x) {
          if (Load16(s + 2 * x) != key) std::memcpy(d + 2 * x, s + 2 * x, 2);
        }
        break;
      default:
        return;
    }
  }
}

}  // namespace platform
