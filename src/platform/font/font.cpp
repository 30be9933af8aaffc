/*
 * Turns a family name, weight and height into a sized FreeType face, then measures its characters
 * and blends them into SDL surface memory. Open finds a font file through fontconfig, loads it,
 * fixes the ascent and descent and sets the character size once. Measuring and drawing both go
 * through LoadGlyph, which leaves its result in the face's one glyph slot. Each load overwrites
 * the last, so the slot has to be read before another character is loaded, even though these
 * methods are const.
 */
#include "platform/font/font.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

struct Match {
  std::string file;
  int index = 0;
  int weight = 400;  // of the face found, on the OpenType scale
};

// At or above this weight a face counts as bold; a lighter face asked for
// as bold is emboldened, as the game's platform did for a substitute.
constexpr int kBoldWeight = 600;

// Writes to `out` only once a file is known, so a failed search leaves it as it was.
bool FindFace(const std::string& family, int weight, Match* out) {
  // A configuration of our own, gone with the match: the process-wide one
  // would keep its font list and caches for as long as the game runs, and
  // FcFini could pull it from under any other user in the process.
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return false;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return false;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // fontconfig has its own weight scale (OpenType 400 is 80 there, 700 is 200), so the weight is
  // converted here and converted back for the face found.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch: they add the configured aliases and the
  // defaults that matching relies on.
  if (!FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern)) return false;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match || result != FcResultMatch) return false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  // The string belongs to the match pattern, which is freed on return, so it is copied here.
  out->file = reinterpret_cast<const char*>(file);
  // The index picks one face out of a collection file; a match without one means the first.
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &out->index) != FcResultMatch) out->index = 0;
  int found = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &found) != FcResultMatch) {
    found = FC_WEIGHT_REGULAR;
  }
  out->weight = FcWeightToOpenType(found);
  return true;
}

}  // namespace

struct Font::Faces {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library that owns it. Either may be null, since Open drops a
  // half-built object on its early returns.
  ~Faces() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::unique_ptr<Faces> faces, int ascent, int descent, bool embolden)
    : faces_(std::move(faces)), ascent_(ascent), descent_(descent), embolden_(embolden) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& family, int weight, int height) {
  if (height == 0 || height < -4096 || height > 4096) return nullptr;
  Match match;
  if (!FindFace(family, weight, &match)) return nullptr;
  auto faces = std::make_unique<Faces>();
  if (FT_Init_FreeType(&faces->library) != 0) return nullptr;
  if (FT_New_Face(faces->library, match.file.c_str(), match.index, &faces->face) != 0)
    return nullptr;
  FT_Face face = faces->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;

  // Cell metrics as the game's platform measured them: the Windows ascent
  // and descent of the OS/2 table, else the face's own.
  double asc = face->ascender;
  // FreeType counts the descender negative below the baseline, while usWinDescent is positive; the
  // sign is turned so both mean a distance down.
  double desc = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    asc = os2->usWinAscent;
    desc = os2->usWinDescent;
  }
  if (asc + desc <= 0) return nullptr;
  const double em = face->units_per_EM;
  double ppem;
  int ascent, descent;
  if (height > 0) {
    // With em 1000, ascent 900 and descent 300, height 20 gives an em of 16.67 pixels, ascent 15
    // and descent 5. Descent is the remainder, so rounding cannot make the two miss the height
    // asked for. Height -20 gives an em of 20, ascent 18 and descent 6, a cell of 24.
    ppem = height * em / (asc + desc);
    ascent = static_cast<int>(std::lround(height * asc / (asc + desc)));
    descent = height - ascent;
  } else {
    ppem = -height;
    ascent = static_cast<int>(std::lround(asc * ppem / em));
    descent = static_cast<int>(std::lround(desc * ppem / em));
  }
  // The size is in 64ths of a point, and at 72 dpi a point is a pixel: 16.67 becomes 1067. The
  // zero width means the same as the height.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0)
    return nullptr;
  // Asked for 700, a 400 face is emboldened and a 600 one is not. The style flag keeps a face that
  // calls itself bold from being thickened twice.
  const bool embolden = weight >= kBoldWeight && match.weight < kBoldWeight &&
                        (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  return std::unique_ptr<Font>(new Font(std::move(faces), ascent, descent, embolden));
}

std::string Font::FamilyName() const {
  return faces_->face->family_name ? faces_->face->family_name : "";
}

bool Font::IsBold() const {
  return embolden_ || (faces_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

// Emboldening works on the outline, so that path loads unrendered, thickens and then renders. A
// character the face's charmap lacks loads glyph 0, the missing-glyph shape, and still counts as a
// success.
bool Font::LoadGlyph(char32_t ch) const {
  FT_Face face = faces_->face;
  if (!embolden_) return FT_Load_Char(face, ch, FT_LOAD_RENDER) == 0;
  if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0) return false;
  // Widens the outline and the advance alike, so the widths still add up.
  FT_GlyphSlot_Embolden(face->glyph);
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

bool Font::GetAbcWidths(char32_t ch, AbcWidths* out) const {
  if (!out) return false;
  FT_Face face = faces_->face;
  if (!LoadGlyph(ch)) return false;
  const FT_GlyphSlot slot = face->glyph;
  // The advance is in 64ths of a pixel; adding 32 rounds to the nearest, so 611 gives 10.
  const auto advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  out->a = slot->bitmap_left;
  out->b = static_cast<std::int32_t>(slot->bitmap.width);
  // C is what remains, so A + B + C is exactly the advance: 10 with A 1 and B 11 gives -2.
  out->c = advance - out->a - out->b;
  return true;
}

HRESULT Font::DrawChar(SDL_Surface* target, int penX, int top, char32_t ch,
                       std::uint32_t raw) const {
  if (!target || !target->pixels) return E_POINTER;
  FT_Face face = faces_->face;
  if (!LoadGlyph(ch)) return E_FAIL;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // A glyph without ink, such as a space, counts as drawn whatever its mode. Ink in another mode
  // fails, as the loop reads one coverage byte per pixel.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap.width == 0 ? S_OK : E_FAIL;

  const SDL_PixelFormat* format = target->format;
  const int bytes = format->BytesPerPixel;
  Uint8 r, g, b;
  SDL_GetRGB(raw, format, &r, &g, &b);
  const int left = penX + face->glyph->bitmap_left;
  // bitmap_top counts up from the baseline: top 100, ascent 15 and bitmap_top 12 start the ink at
  // row 103.
  const int upper = top + ascent_ - face->glyph->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = upper + static_cast<int>(row);
    if (y < 0 || y >= target->h) continue;
    const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      const unsigned cov = coverage[col];
      if (x < 0 || x >= target->w || cov == 0) continue;
      auto* at = static_cast<std::uint8_t*>(target->pixels) +
                 static_cast<std::ptrdiff_t>(y) * target->pitch + x * bytes;
      std::uint32_t out = raw;
      if (cov < 255) {
        std::uint32_t old = 0;
        // Copied by bytes because a pixel may be narrower than 32 bits; `old` starts at zero so
        // the bytes not filled stay clear.
        std::memcpy(&old, at, static_cast<std::size_t>(bytes));
        Uint8 or_, og, ob;
        SDL_GetRGB(old, format, &or_, &og, &ob);
        auto mix = [cov](unsigned fg, unsigned bg) {
          // Adding 127 rounds the division: 200 over 100 at coverage 128 gives 150.
          return static_cast<Uint8>((fg * cov + bg * (255 - cov) + 127) / 255);
        };
        out = SDL_MapRGB(format, mix(r, or_), mix(g, og), mix(b, ob));
      }
      std::memcpy(at, &out, static_cast<std::size_t>(bytes));
    }
  }
  return S_OK;
}

}  // namespace platform
