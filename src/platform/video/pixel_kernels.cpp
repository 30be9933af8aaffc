#include "platform/video/pixel_kernels.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

std::uint32_t Load(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, static_cast<std::size_t>(bytes));  // little-endian host
  return v;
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
        for (int x = 0; x < width; ++x) {
          std::uint32_t v;
          std::memcpy(&v, s + 4 * x, 4);
          if ((v & colourMask) != key) std::memcpy(d + 4 * x, &v, 4);
        }
        break;
      case 3:
        for (int x = 0; x < width; ++x) {
          if (Load(s + 3 * x, 3) != key) std::memcpy(d + 3 * x, s + 3 * x, 3);
        }
        break;
      case 2:
        for (int x = 0; x < width; ++x) {
          if (Load(s + 2 * x, 2) != key) std::memcpy(d + 2 * x, s + 2 * x, 2);
        }
        break;
      default:
        return;
    }
  }
}

}  // namespace platform
