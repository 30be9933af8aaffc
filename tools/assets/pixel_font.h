// The skin's own 5 x 7 cell font: capitals, digits, a little punctuation and
// four arrows ('\1' left, '\2' right, '\3' up, '\4' down). Cells are drawn as
// squares, so the letters look built from blocks like the pieces.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "cell_art.h"
#include "image.h"

inline constexpr int GlyphColumns = 5;
inline constexpr int GlyphRows = 7;

using Glyph = std::array<std::string_view, GlyphRows>;  // '#' marks a cell

// Throws std::invalid_argument for a character the font lacks, so a typo in a
// caption fails the build instead of leaving a gap in a picture.
const Glyph& GlyphFor(char c);

// Pixels covered by `text` with cells of `cell` pixels and one empty cell
// column between characters.
int TextWidth(std::string_view text, int cell);
inline int TextHeight(int cell) {
  return GlyphRows * cell;
}

void DrawFlatText(Image& image, int x, int y, std::string_view text, int cell, Colour colour);

// Flat text over a dark ring `ring` pixels wide, readable on any background.
void DrawOutlinedText(Image& image, int x, int y, std::string_view text, int cell, Colour colour,
                      Colour outline, int ring);

enum class Bevel { Outline, EachCell };

// Bevelled cells; with Bevel::Outline each character reads as one shape, like
// a placed piece. Character i takes colours[i % size].
void DrawBlockText(Image& image, int x, int y, std::string_view text, int cell, int bevel,
                   const std::vector<CellColours>& colours, Bevel mode = Bevel::Outline);
