// The play screen's pictures: the background with its framed boxes and one
// block image per piece kind.
#pragma once

#include "image.h"
#include "skin_layout.h"

// 800 x 600, in screen coordinates: the game copies patches of it back under
// every box it redraws.
Image PaintBackground(const SkinLayout& layout);
// 20 x 20, one cell of a piece of `kind` (1..7).
Image PaintBlock(int kind);
