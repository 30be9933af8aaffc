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

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// One row of 32-bit pixels: a select instead of a branch, since keyed
// images mix key and picture unpredictably.
void KeyedRow32Plain(std::uint8_t* d, const std::uint8_t* s, int width, std::uint32_t key,
                     std::uint32_t colourMask) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t v;
    std::memcpy(&v, s + 4 * x, 4);
    if ((v & colourMask) != key) std::memcpy(d + 4 * x, &v, 4);
  }
}

// One row of 24-bit pixels as runs: keyed images are long stretches of key
// and of picture, so the picture goes over in row copies and each pixel
// costs one load and one compare. Every pixel but the last can be read as
// four bytes (the fourth is the next pixel's), which beats three loads.
void KeyedRow24Plain(std::uint8_t* d, const std::uint8_t* s, int width, std::uint32_t key) {
  const int wide = width - 1;
  const auto isKey = [&](int x) {
    return (x < wide ? Load32(s + 3 * x) & 0xFFFFFFu : Load24(s + 3 * x)) == key;
  };
  int x = 0;
  while (x < width) {
    while (x < width && isKey(x)) ++x;
    const int start = x;
    while (x < width && !isKey(x)) ++x;
    if (x > start) {
      std::memcpy(d + 3 * start, s + 3 * start, static_cast<std::size_t>(3 * (x - start)));
    }
  }
}

#if defined(__SSE2__)
// The key repeated over 48 bytes (sixteen pixels), in three vectors that
// each start at another byte of it.
struct Key24 {
  explicit Key24(std::uint32_t key) {
    alignas(16) std::uint8_t pattern[48];
    for (int i = 0, b = 0; i < 48; ++i, b = b == 2 ? 0 : b + 1) {
      pattern[i] = static_cast<std::uint8_t>(key >> (8 * b));
    }
    const auto* lanes = reinterpret_cast<const __m128i*>(pattern);
    for (int i = 0; i < 3; ++i) vectors[i] = _mm_load_si128(lanes + i);
  }
  __m128i vectors[3];
};

// Which of the sixteen pixels from `s` are key: bit 3i for pixel i.
std::uint64_t KeyBits24(const std::uint8_t* s, const Key24& keys) {
  const auto* v = reinterpret_cast<const __m128i*>(s);
  std::uint64_t m = 0;
  for (int i = 0; i < 3; ++i) {
    const auto bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v + i), keys.vectors[i])));
    m |= std::uint64_t{bits} << (16 * i);
  }
  return m & (m >> 1) & (m >> 2) & 0x249249249249;  // every third bit of 48
}

// One byte of 0xFF for each set bit of `bits`, bit i to byte i.
__m128i BitsToBytes(std::uint32_t bits) {
  const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const auto lo = static_cast<long long>((bits & 0xFFu) * 0x0101010101010101ull);
  const auto hi = static_cast<long long>(((bits >> 8) & 0xFFu) * 0x0101010101010101ull);
  const __m128i v = _mm_set_epi64x(hi, lo);
  return _mm_cmpeq_epi8(_mm_and_si128(v, select), select);
}

// Sixteen pixels from `x` where key and picture mix: each byte from the
// picture, or kept where its pixel is key.
void SelectPixels24(std::uint8_t* d, const std::uint8_t* s, int x, std::uint64_t isKey) {
  const std::uint64_t keep = isKey | isKey << 1 | isKey << 2;  // all three bytes
  auto* to = reinterpret_cast<__m128i*>(d + 3 * x);
  const auto* from = reinterpret_cast<const __m128i*>(s + 3 * x);
  for (int i = 0; i < 3; ++i) {
    const __m128i mask = BitsToBytes(static_cast<std::uint32_t>(keep >> (16 * i)));
    const __m128i out = _mm_or_si128(_mm_and_si128(mask, _mm_loadu_si128(to + i)),
                                     _mm_andnot_si128(mask, _mm_loadu_si128(from + i)));
    _mm_storeu_si128(to + i, out);
  }
}

// A row of 24-bit pixels sixteen at a time: stretches of picture go over
// as row copies, stretches of key are skipped, and the sixteen that mix
// both are a select; keyed images are long stretches of either, so most
// steps are one test.
void KeyedRow24Vector(std::uint8_t* d, const std::uint8_t* s, int width, const Key24& keys) {
  constexpr std::uint64_t kAllKey = 0x249249249249;
  int run = 0;  // first pixel of the picture not copied yet
  const auto flush = [&](int end) {
    if (end > run) std::memcpy(d + 3 * run, s + 3 * run, static_cast<std::size_t>(3 * (end - run)));
  };
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const std::uint64_t isKey = KeyBits24(s + 3 * x, keys);
    if (isKey == 0) continue;  // all picture: the run goes on
    flush(x);
    run = x + 16;
    if (isKey != kAllKey) SelectPixels24(d, s, x, isKey);
  }
  flush(x);
  if (x < width) {
    // The last sixteen pixels again; those already done are kept as key.
    const int last = width - 16;
    const std::uint64_t done = ((std::uint64_t{1} << (3 * (x - last))) - 1) & kAllKey;
    SelectPixels24(d, s, last, KeyBits24(s + 3 * last, keys) | done);
  }
}

// A row of 32-bit pixels four at a time, by a select: the images mix key
// and picture unpredictably at this size.
void KeyedRow32Vector(std::uint8_t* d, const std::uint8_t* s, int width, std::uint32_t key,
                      std::uint32_t colourMask) {
  int x = 0;
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
  const __m128i mask = _mm_set1_epi32(static_cast<int>(colourMask));
  for (; x + 4 <= width; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
    const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(sv, mask), keys);
    const __m128i out = _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, sv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), out);
  }
  KeyedRow32Plain(d + 4 * x, s + 4 * x, width - x, key, colourMask);
}
#endif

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
#if defined(__SSE2__)
  // Both vector loops measured faster than the plain ones (bench/gfx).
  if (width > 0 && height > 0 && (bytesPerPixel == 3 || bytesPerPixel == 4)) {
    key &= colourMask;
    const Key24 keys24(key);
    for (int y = 0; y < height; ++y) {
      std::uint8_t* d = dst.bits + y * dst.pitch;
      const std::uint8_t* s = src.bits + y * src.pitch;
      if (bytesPerPixel == 4) {
        KeyedRow32Vector(d, s, width, key, colourMask);
      } else if (width < 16) {
        KeyedRow24Plain(d, s, width, key);
      } else {
        KeyedRow24Vector(d, s, width, keys24);
      }
    }
    return;
  }
#endif
  CopyPixelsKeyedPlain(dst, src, width, height, bytesPerPixel, key, colourMask);
}

void CopyPixelsKeyedPlain(PixelSpan dst, ConstPixelSpan src, int width, int height,
                          int bytesPerPixel, std::uint32_t key, std::uint32_t colourMask) {
  if (width <= 0 || height <= 0) return;
  key &= colourMask;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* d = dst.bits + y * dst.pitch;
    const std::uint8_t* s = src.bits + y * src.pitch;
    switch (bytesPerPixel) {
      case 4:
        KeyedRow32Plain(d, s, width, key, colourMask);
        break;
      case 3:
        KeyedRow24Plain(d, s, width, key);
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
