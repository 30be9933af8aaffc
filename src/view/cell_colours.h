// The colours of the well's cells by cell kind, as raw pixel values of the
// 24- and 32-bit formats (red in bits 16-23). The well renderer draws with
// them, and the skin generator paints the block images with the same ones
// so that a falling piece looks like the piece it becomes. Header only, no
// dependencies: the build-time generator includes it too.
#pragma once

#include <cstdint>

struct CellColours {
  std::uint32_t fill;
  std::uint32_t sides;  // left and right bevel
  std::uint32_t top;
  std::uint32_t bottom;
};

// Kinds 1..9: the seven pieces, then the mixed and the pure square.
inline constexpr CellColours kCellColours[9] = {
    {0xA379C0, 0xB669D7, 0xD6AEE7, 0x4A106D},  // line
    {0xDBA7FF, 0xA16AE8, 0xFAE4FF, 0x442375},  // left
    {0xFFFF7A, 0xCC7E20, 0xFFFFEC, 0x83573C},  // right
    {0x639CBB, 0x5B82AA, 0xE4F6FF, 0x696277},  // t
    {0xB3BCB8, 0xA49BA8, 0xD1CDD3, 0x40749B},  // block
    {0xF397ED, 0x954F8A, 0xFCD0FE, 0x613957},  // z
    {0xDAD2B4, 0xC09B70, 0xFAF3E9, 0x6A461A},  // s
    {0xA0AEA0, 0x9752C3, 0xF0F2F3, 0x4A5F6E},  // mixed square
    {0xEBE394, 0xC8C059, 0xFBF6B7, 0x403D13},  // pure square
};
