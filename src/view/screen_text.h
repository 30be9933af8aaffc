// Lines of text on the still screens, in a font of the game's glyph range
// (space to Z: capitals, digits and punctuation). Texts are ASCII and
// widen byte for byte; a byte outside the range draws as a space.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/dd_surface.h"
#include "gfx/font_surface.h"

// 0 without a font.
std::int32_t TextWidth(const DDFontSurface* font, std::string_view text);
// Nothing without a font; drawing failures are ignored.
void Text(const DDFontSurface* font, DDSurface* target, std::int32_t x, std::int32_t y,
          std::string_view text);
