// The boxes of layout.ini: four numbers each, and the entry rectangle
// derived from the board. Pure: no surface, no file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "platform/video/geometry.h"

// Far beyond any screen, small enough that every sum the drawing makes from
// a box (its far edge, a cell's or a glyph's place) stays within 32 bits.
inline constexpr std::int32_t kMaxLayoutValue = 1 << 24;

// Reads "x", "y", "width" and "height" of `section` into `rect` as left,
// top, right = x + width, bottom = y + height. False, with `*why` (when
// given) naming the key, when a key is missing or -1, or lies outside
// -kMaxLayoutValue..kMaxLayoutValue (a box that cannot be drawn does not
// load, like a missing one). `rect` holds what was read either way.
bool ReadLayoutBox(const platform::Profile& layout, std::wstring_view section, Rect& rect,
                   std::string* why = nullptr);

// Where a piece leaving the first preview arrives: 80 x 80 at the top of
// the client area, 60 left of the board's middle (the halving rounds down).
Rect EntryRectOf(const Rect& board);
