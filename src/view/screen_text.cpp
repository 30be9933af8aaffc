/*
 * Measures a line by adding up its glyphs' advances, and draws one by widening it for DrawString.
 */
#include "view/screen_text.h"

#include <string>

std::int32_t TextWidth(const DDFontSurface* font, std::string_view text) {
  if (font == nullptr) return 0;
  std::int32_t width = 0;
  for (char c : text) {
    std::int32_t glyph = static_cast<unsigned char>(c) - font->FirstChar();
    if (glyph < 0 || glyph >= font->GlyphCount()) glyph = 0;
    width += font->Advance(glyph);
  }
  return width;
}

void Text(const DDFontSurface* font, DDSurface* target, std::int32_t x, std::int32_t y,
          std::string_view text) {
  if (font == nullptr) return;
  // The copy also supplies the terminating null, which a string_view does not promise.
  const std::wstring wide(text.begin(), text.end());
  DrawString(font, target, x, y, wide.c_str());
}
