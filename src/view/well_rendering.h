// The colours of the settled cells in the well image, as raw pixel values
// of the 24- and 32-bit formats (red in bits 16-23).
#pragma once

#include <cstdint>

#include "game/well.h"
#include "view/cell_colours.h"

// The colours of kinds 1..9; null for an empty cell or an unknown kind.
const CellColours* ColoursOf(CellKind kind);
