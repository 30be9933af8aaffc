#include "cell_art.h"

#include <array>
#include <stdexcept>

const CellColours& KindColours(int kind) {
  static const std::array<CellColours, 9> table{{
      {0xA379C0, 0xB669D7, 0xD6AEE7, 0x4A106D},  // line
      {0xDBA7FF, 0xA16AE8, 0xFAE4FF, 0x442375},  // left
      {0xFFFF7A, 0xCC7E20, 0xFFFFEC, 0x83573C},  // right
      {0x639CBB, 0x5B82AA, 0xE4F6FF, 0x696277},  // t
      {0xB3BCB8, 0xA49BA8, 0xD1CDD3, 0x40749B},  // block
      {0xF397ED, 0x954F8A, 0xFCD0FE, 0x613957},  // z
      {0xDAD2B4, 0xC09B70, 0xFAF3E9, 0x6A461A},  // s
      {0xA0AEA0, 0x9752C3, 0xF0F2F3, 0x4A5F6E},  // mixed square
      {0xEBE394, 0xC8C059, 0xFBF6B7, 0x403D13},  // pure square
  }};
  if (kind < 1 || kind > 9) throw std::out_of_range("cell kind");
  return table[static_cast<std::size_t>(kind - 1)];
}

void DrawCell(Image& image, int x, int y, int size, int bevel, const CellColours& colours,
              unsigned edges) {
  image.FillRect(x, y, size, size, colours.fill);
  if (edges & EdgeLeft) image.FillRect(x, y, bevel, size, colours.sides);
  if (edges & EdgeRight) image.FillRect(x + size - bevel, y, bevel, size, colours.sides);
  if (edges & EdgeTop) image.FillRect(x, y, size, bevel, colours.top);
  if (edges & EdgeBottom) image.FillRect(x, y + size - bevel, size, bevel, colours.bottom);
}
