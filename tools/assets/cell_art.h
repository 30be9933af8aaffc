// Bevelled cells: the look shared by the well, the block images, the block
// letters and the icon. A shape is bevelled on its outline only, so cells of
// one piece read as one shape.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "view/cell_colours.h"

// The well's colours for cell kinds 1..7 (the pieces) and 8, 9 (mixed and
// pure squares); block images use the same ones so a falling piece looks
// like the piece it becomes.
const CellColours& KindColours(int kind);

enum CellEdge : unsigned { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, EdgeAll = 15 };

// Fills the square and draws the bevel on the given edges, left, right, top,
// bottom in that order, so the corners take the top and bottom colours.
void DrawCell(Image& image, int x, int y, int size, int bevel, const CellColours& colours,
              unsigned edges = EdgeAll);

// A grid of shapes: '.' or ' ' is empty, any other character names a shape
// (cells with the same character touching each other belong together).
// `colourOf` maps the character to its colours.
template <typename ColourOf>
void DrawShapes(Image& image, int x0, int y0, int cell, int bevel,
                const std::vector<std::string>& rows, ColourOf colourOf) {
  auto at = [&](int r, int c) -> char {
    if (r < 0 || r >= static_cast<int>(rows.size())) return '.';
    if (c < 0 || c >= static_cast<int>(rows[r].size())) return '.';
    return rows[r][c] == ' ' ? '.' : rows[r][c];
  };
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const char id = at(r, c);
      if (id == '.') continue;
      unsigned edges = 0;
      if (at(r, c - 1) != id) edges |= EdgeLeft;
      if (at(r, c + 1) != id) edges |= EdgeRight;
      if (at(r - 1, c) != id) edges |= EdgeTop;
      if (at(r + 1, c) != id) edges |= EdgeBottom;
      DrawCell(image, x0 + c * cell, y0 + r * cell, cell, bevel, colourOf(id), edges);
    }
  }
}
