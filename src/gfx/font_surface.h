// The score font: the glyphs of one font rendered once into an off-screen
// atlas, then drawn by keyed copies of their cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dd_surface.h"

// What the game asks of a font.
struct FontDescription {
  std::int32_t height = 0;    // > 0: cell height (ascent + descent); < 0: em height
  std::int32_t weight = 400;  // 700 is bold
  std::string faceName;       // a missing face falls back to the system's match
};

// The glyph colour, GDI's 0x6A0431 (red 0x31, green 0x04, blue 0x6A).
inline constexpr std::uint32_t kFontTextRed = 0x31;
inline constexpr std::uint32_t kFontTextGreen = 0x04;
inline constexpr std::uint32_t kFontTextBlue = 0x6A;

class DDFontSurface : public DDOffScreenSurface {
 public:
  static constexpr std::int32_t kFirstChar = 32;
  static constexpr std::int32_t kGlyphCount = 59;  // space to 'Z'

  // Glyph i stands for character FirstChar() + i.
  std::int32_t FirstChar() const { return firstChar_; }
  std::int32_t GlyphCount() const { return glyphCount_; }
  std::int32_t LeftBearing(int i) const { return leftBearings_[static_cast<std::size_t>(i)]; }
  std::int32_t Advance(int i) const { return advances_[static_cast<std::size_t>(i)]; }
  std::int32_t AtlasPosition(int i) const { return atlasPositions_[static_cast<std::size_t>(i)]; }
  std::int32_t CellWidth(int i) const { return cellWidths_[static_cast<std::size_t>(i)]; }

 private:
  friend std::unique_ptr<DDFontSurface> CreateFontSurface(platform::VideoDevice* device,
                                                          const FontDescription& font);

  std::vector<std::int32_t> leftBearings_;
  std::vector<std::int32_t> advances_;
  std::vector<std::int32_t> atlasPositions_;
  std::vector<std::int32_t> cellWidths_;
  std::int32_t firstChar_ = kFirstChar;
  std::int32_t glyphCount_ = 0;
};

// A new font surface owned by the caller, or null (null device, no font,
// no metrics, no atlas). The atlas is as high as the font's cell height and
// as wide as all cells together; its source colour key is 0 (black).
std::unique_ptr<DDFontSurface> CreateFontSurface(platform::VideoDevice* device,
                                                 const FontDescription& font);

// Draws `text` left-aligned with every cell's top at y and returns the pen
// x after it; an empty or null string returns x. Codes outside the atlas
// draw as a space. A glyph copy that fails (e.g. off the destination) is
// skipped and the pen still advances; so is a glyph whose place does not
// fit in 32 bits, and the answer stops at the 32-bit limits. Nothing is
// measured or clipped.
std::int32_t DrawString(const DDFontSurface* font, DDSurface* dst, std::int32_t x, std::int32_t y,
                        const wchar_t* text);
// The smallest rectangle holding every glyph cell DrawString would copy
// for `text` at x, y (before a window's offset); empty for an empty text
// or a missing font.
Rect StringBounds(const DDFontSurface* font, std::int32_t x, std::int32_t y, const wchar_t* text);
