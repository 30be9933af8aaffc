/*
 * Looks up a cell's colours and paints one cell as a filled square with bevel strips laid over it.
 */
#include "cell_art.h"

#include <stdexcept>

const CellColours& KindColours(int kind) {
  // Checked before the table is indexed, since kind 1 is entry 0.
  if (kind < 1 || kind > 9) throw std::out_of_range("cell kind");
  return kCellColours[kind - 1];
}

void DrawCell(Image& image, int x, int y, int size, int bevel, const CellColours& colours,
              unsigned edges) {
  image.FillRect(x, y, size, size, colours.fill);
  if (edges & EdgeLeft) image.FillRect(x, y, bevel, size, colours.sides);
  // With x 10, size 8 and bevel 2 this covers columns 16 and 17.
  if (edges & EdgeRight) image.FillRect(x + size - bevel, y, bevel, size, colours.sides);
  if (edges & EdgeTop) image.FillRect(x, y, size, bevel, colours.top);
  if (edges & EdgeBottom) image.FillRect(x, y + size - bevel, size, bevel, colours.bottom);
}
