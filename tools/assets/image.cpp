/*
 * Holds the pixel work the painters build on. Pixels lie row by row in one vector, and the drawing
 * methods clip to the picture, so shapes may hang over its edges. Gradients and tints get their
 * colours from Mix.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

std::uint32_t Channel(Colour c, int shift) {
  return (c >> shift) & 0xFF;
}

}  // namespace

// Mixes each channel by itself and rounds to nearest: 0x00 to 0xFF at t = 0.5 is 127.5, stored as
// 128. The channels are unsigned, so they become doubles before the subtraction, which may be
// negative.
Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  Colour out = 0;
  for (int shift : {16, 8, 0}) {
    const double v =
        Channel(a, shift) +
        (static_cast<double>(Channel(b, shift)) - static_cast<double>(Channel(a, shift))) * t;
    out |= static_cast<Colour>(std::lround(v)) << shift;
  }
  return out;
}

Image::Image(int width, int height, Colour fill) : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    throw std::invalid_argument("image size out of range");
  }
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

void Image::Set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c & 0xFFFFFF;
}

void Image::FillRect(int x, int y, int w, int h, Colour c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) pixels_[static_cast<std::size_t>(yy) * width_ + xx] = c;
  }
}

void Image::FillVerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
  for (int row = 0; row < h; ++row) {
    // Dividing by h - 1 makes the last row exactly `bottom`: 5 rows use t = 0, 0.25, 0.5, 0.75, 1.
    // A single row takes `top` and avoids dividing by zero.
    const double t = h > 1 ? static_cast<double>(row) / (h - 1) : 0.0;
    FillRect(x, y + row, w, 1, Mix(top, bottom, t));
  }
}

void Image::TintRect(int x, int y, int w, int h, Colour c, double alpha) {
  // Clipped before the loop because Get does not check its coordinates.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) Set(xx, yy, Mix(Get(xx, yy), c, alpha));
  }
}
