/*
 * Renders a font's glyphs side by side into one off-screen row and draws text by colour-keyed
 * copies out of it. CreateFontSurface measures before it draws, because the row's width is the sum
 * of the cell widths. DrawString and StringBounds both place glyphs through ForEachGlyph, so what
 * is measured matches what is drawn. The per-glyph tables filled at creation tie these steps
 * together: index i means the same glyph in all of them.
 */
#include "gfx/font_surface.h"

#include <algorithm>
#include <limits>

#include "gfx/surface_ops.h"
#include "platform/font/font.h"

std::unique_ptr<DDFontSurface> CreateFontSurface(platform::VideoDevice* device,
                                                 const FontDescription& description) {
  if (!device) return nullptr;
  auto surface = std::make_unique<DDFontSurface>();
  const std::size_t n = DDFontSurface::kGlyphCount;
  surface->leftBearings_.resize(n);
  surface->advances_.resize(n);
  surface->atlasPositions_.resize(n);
  surface->cellWidths_.resize(n);
  surface->glyphCount_ = DDFontSurface::kGlyphCount;

  const auto font =
      platform::Font::Open(description.faceName, description.weight, description.height);
  if (!font) return nullptr;

  std::int32_t totalWidth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    platform::AbcWidths abc;
    // One glyph without metrics fails the whole font, and the half-made surface is freed with its
    // pointer.
    if (!font->GetAbcWidths(static_cast<char32_t>(surface->firstChar_ + i), &abc)) return nullptr;
    surface->leftBearings_[i] = abc.a;
    // The cell is the ink width b widened by any negative side bearing. With a = -2, b = 10, c =
    // -1 the cell is 13 wide but the advance only 7, so neighbouring cells overlap when drawn.
    surface->cellWidths_[i] = abc.b - std::min(abc.c, 0) - std::min(abc.a, 0);
    surface->advances_[i] = abc.a + abc.b + abc.c;
    totalWidth += surface->cellWidths_[i];
  }
  if (Failed(surface->Create(device, totalWidth, font->Height()))) return nullptr;

  platform::Surface* atlas = surface->Interface();
  // Raw 0 is also the colour key set at the end, so pixels no glyph paints are left out by keyed
  // copies. Overlapping cells therefore do not erase each other's ink.
  if (Failed(FillSurface(surface.get(), nullptr, 0))) return nullptr;
  const std::uint32_t colour = atlas->MapRgb(kFontTextRed, kFontTextGreen, kFontTextBlue);
  platform::SurfaceDesc locked;
  // Nothing returns between this lock and the unlock below; an early return added there would
  // leave the atlas locked.
  if (Failed(atlas->Lock(&locked))) return nullptr;
  std::int32_t x = 0;
  for (std::size_t i = 0; i < n; ++i) {
    surface->atlasPositions_[i] = x;
    // Drawn with the pen one bearing left, so the ink starts at the cell.
    font->DrawChar(atlas->Raw(), x - surface->leftBearings_[i], 0,
                   static_cast<char32_t>(surface->firstChar_ + i), colour);
    // Cells are packed without gaps in the order they were summed: widths 5, 8 and 6 start at 0, 5
    // and 13 and fill a width of 19.
    x += surface->cellWidths_[i];
  }
  atlas->Unlock();
  const platform::ColorKey black{0, 0};
  if (Failed(atlas->SetColorKey(platform::DDCKEY_SRCBLT, &black))) return nullptr;
  return surface;
}

namespace {

// Whether every edge of a copy lies within 32 bits.
bool Fits(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// Walks `text` as DrawString places it: `cell` gets each glyph's place
// on the destination and its cell in the atlas. Answers the pen after it.
template <typename Cell>
std::int32_t ForEachGlyph(const DDFontSurface& font, std::int32_t x, std::int32_t y,
                          const wchar_t* text, Cell cell) {
  const auto height = static_cast<std::int32_t>(font.Desc().height);
  // In 64 bits: a pen near the limits moves on without wrapping, a glyph
  // that cannot be placed within 32 bits is not drawn, and the answer stops
  // at the limit.
  std::int64_t pen = x;
  for (const wchar_t* p = text; *p; ++p) {
    std::int64_t i = static_cast<std::int64_t>(*p) - font.FirstChar();
    // 'A' (65) gives index 33. 'a' (97) gives 65, beyond the 59 glyphs, and becomes glyph 0, as
    // does any code below the first.
    if (i < 0 || i >= font.GlyphCount()) i = 0;
    const int g = static_cast<int>(i);
    const std::int64_t left = pen + font.LeftBearing(g);
    const std::int64_t right = left + font.CellWidth(g);
    const std::int64_t bottom = std::int64_t{y} + height;
    // The top edge is y itself, already 32 bits wide, so three edges are enough to test.
    if (Fits(left) && Fits(right) && Fits(bottom)) {
      cell(Rect{static_cast<std::int32_t>(left), y, static_cast<std::int32_t>(right),
                static_cast<std::int32_t>(bottom)},
           Rect{font.AtlasPosition(g), 0, font.AtlasPosition(g) + font.CellWidth(g), height});
    }
    pen += font.Advance(g);
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      pen, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t DrawString(const DDFontSurface* font, DDSurface* dst, std::int32_t x, std::int32_t y,
                        const wchar_t* text) {
  // ForEachGlyph dereferences the font and the text unchecked, so both are tested here first.
  if (!text || !*text || !font || !dst || !font->Interface() || !dst->Interface()) return x;
  return ForEachGlyph(*font, x, y, text, [&](const Rect& to, const Rect& from) {
    // Only the destination moves by the window's offset; the source cell is already in atlas
    // coordinates.
    const Rect shown = dst->ClientToScreen(to);
    dst->Interface()->Blt(&shown, font->Interface(), &from, platform::DDBLT_KEYSRC, nullptr);
  });
}

Rect StringBounds(const DDFontSurface* font, std::int32_t x, std::int32_t y, const wchar_t* text) {
  Rect bounds;
  if (!text || !*text || !font || !font->Interface()) return bounds;
  bool any = false;
  ForEachGlyph(*font, x, y, text, [&](const Rect& to, const Rect&) {
    if (IsEmpty(to)) return;
    // The first cell replaces the starting rectangle instead of joining it, so that value never
    // stretches the result. Cells spanning 100 to 108 and 107 to 115 give 100 to 115.
    bounds = any ? Bounds(bounds, to) : to;
    any = true;
  });
  return bounds;
}
