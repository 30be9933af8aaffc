// The skin's own colour behind the score, where the score font is sure to
// read well: what panels of text are filled with.
#pragma once

#include <cstdint>
#include <optional>

#include "base/rect.h"
#include "gfx/dd_surface.h"

// The pixel of `background` in the middle of `box`; nothing without a
// background, or when the middle lies outside it.
std::optional<std::uint32_t> ScoreBoxColour(DDSurface* background, const Rect& box);
