// The game's icon: four cells of a falling piece over the floor of a dark
// well, drawn at any size from an 8 x 8 pattern. The window's icon and the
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

// `size` x `size` ARGB8888 pixels, top row first; empty for a size below 1.
inline std::vector<std::uint32_t> DrawIcon(int size) {
  if (size < 1) return {};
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
