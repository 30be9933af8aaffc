// The colours of the settled cells in the well image, as raw pixel values
// of the 24- and 32-bit formats (red in bits 16-23).
#pragma once

#include <cstdint>

#include "game/well.h"

struct CellColours {
  std::uint32_t fill;
  std::uint32_t sides;  // left and right bevel
  std::uint32_t top;
  std::uint32_t bottom;
};

// The colours of kinds 1..9; null for an empty cell or an unknown kind.
const CellColours* ColoursOf(CellKind kind);
