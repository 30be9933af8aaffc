// The game's icon: a falling piece over the floor of a dark well, drawn at
// any size from an 8 x 8 pattern, and at the small sizes from a grid of
// their own. The window's icon and the
// desktop's icons (which the asset generator writes) are this one picture.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace icon_picture {

inline constexpr int kPatternSize = 8;
inline constexpr std::array<const char*, kPatternSize> kPattern = {
    "........",  //
    ".rr.....",  //
    ".rr.....",  //
    ".rrrr...",  //
    ".rrrr...",  //
    "........",  //
    "bbbbbbbb",  //
    "bbbbbbbb",  //
};

// ARGB8888. Each cell of the pattern is lit along its top and left edge.
inline std::uint32_t CellColour(char cell, bool edge) {
  if (cell == 'r') return edge ? 0xFFFFD060 : 0xFFE0A020;
  if (cell == 'b') return edge ? 0xFF4080E0 : 0xFF2050B0;
  return 0xFF101828;
}

// The lit edge is one pixel up to 32 pixels and grows with the picture
// above that, a 32nd of its size.
inline int EdgeWidth(int size) {
  return std::max(1, size / 32);
}

// Panels and menus show the icon at 16, 22 and 24 pixels, where the large
// pattern's cells would fall between pixels: there the picture is four
// cells of an L landing on the floor, in whole cells of 4, 5 or 6 pixels,
// each lit along its top and left and shaded along its bottom and right.
inline constexpr int kSmallGridSize = 4;
inline constexpr std::array<const char*, kSmallGridSize> kSmallPattern = {
    ".r..",  //
    ".r..",  //
    ".rr.",  //
    "bbbb",  //
};
struct SmallIcon {
  int size;
  int cell;    // pixels a side
  int margin;  // background around the grid
};
inline constexpr std::array<SmallIcon, 3> kSmallIcons = {{{16, 4, 0}, {22, 5, 1}, {24, 6, 0}}};

inline std::uint32_t ShadeColour(char cell) {
  if (cell == 'r') return 0xFFA86810;
  if (cell == 'b') return 0xFF183878;
  return CellColour(cell, false);
}

inline std::vector<std::uint32_t> DrawSmallIcon(const SmallIcon& icon) {
  const int size = icon.size;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, CellColour('.', false));
  for (int y = 0; y < kSmallGridSize * icon.cell; ++y) {
    for (int x = 0; x < kSmallGridSize * icon.cell; ++x) {
      const char cell = kSmallPattern[y / icon.cell][x / icon.cell];
      const int inX = x % icon.cell, inY = y % icon.cell;
      const std::uint32_t colour = inX == 0 || inY == 0 ? CellColour(cell, true)
                                   : inX == icon.cell - 1 || inY == icon.cell - 1
                                       ? ShadeColour(cell)
                                       : CellColour(cell, false);
      pixels[static_cast<std::size_t>(y + icon.margin) * size + x + icon.margin] = colour;
    }
  }
  return pixels;
}

// `size` x `size` ARGB8888 pixels, top row first; empty for a size below 1.
inline std::vector<std::uint32_t> DrawIcon(int size) {
  if (size < 1) return {};
  for (const SmallIcon& icon : kSmallIcons) {
    if (icon.size == size) return DrawSmallIcon(icon);
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  const int edge = kPatternSize * EdgeWidth(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const char cell = kPattern[y * kPatternSize / size][x * kPatternSize / size];
      const bool lit = (x * kPatternSize) % size < edge || (y * kPatternSize) % size < edge;
      pixels[static_cast<std::size_t>(y) * size + x] = CellColour(cell, lit);
    }
  }
  return pixels;
}

}  // namespace icon_picture
