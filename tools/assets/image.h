// An RGB picture in memory that the painters draw on and the BMP writer saves.
#pragma once

#include <cstdint>
#include <vector>

// 0xRRGGBB, the raw pixel value of the game's 24- and 32-bit formats.
using Colour = std::uint32_t;

inline constexpr Colour KeyGreen = 0x00FF00;

// Linear mix of two colours; t = 0 gives a, t = 1 gives b.
Colour Mix(Colour a, Colour b, double t);

class Image {
 public:
  Image(int width, int height, Colour fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Writes outside the picture are dropped, so painters need not clip.
  void Set(int x, int y, Colour c);
  // Precondition: (x, y) inside the picture.
  Colour Get(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  void FillRect(int x, int y, int w, int h, Colour c);
  // Top to bottom from `top` to `bottom` over rows y .. y + h - 1.
  void FillVerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
  // Mixes `c` over the rectangle with weight `alpha` (0..1).
  void TintRect(int x, int y, int w, int h, Colour c, double alpha);

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};
