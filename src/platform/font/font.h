// A scalable font face found by name through fontconfig and rasterised with
// FreeType: the text metrics and per-character widths the score font needs,
// and single characters drawn onto surface memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/hresult.h"

struct SDL_Surface;

namespace platform {

// The A, B, C widths of a character: pen to ink, ink width, ink to the next
// pen position. A and C may be negative.
struct AbcWidths {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
};

class Font {
 public:
  // The face fontconfig matches for `family` at `weight` (100 to 900; 700 is
  // bold); a family that is not installed falls back as fontconfig decides.
  // A face lighter than 600 found for a weight of 600 or more is drawn
  // emboldened, widths included.
  // `height` > 0 is the cell height (ascent + descent) in pixels, < 0 the em
  // height. Null when no scalable face can be had or height is 0.
  static std::unique_ptr<Font> Open(const std::string& family, int weight, int height);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Ascent + descent in pixels (what the game calls tmHeight).
  int Height() const { return ascent_ + descent_; }
  int Ascent() const { return ascent_; }
  std::string FamilyName() const;
  // A bold face, or one drawn emboldened.
  bool IsBold() const;

  // False if the character cannot be loaded.
  bool GetAbcWidths(char32_t ch, AbcWidths* out) const;

  // Draws `ch` with its pen at penX and its cell's top at `top`, in the raw
  // pixel value `raw` of the target's format; edge pixels are mixed with
  // what is there by their coverage, uncovered pixels are untouched. The
  // target's memory must be accessible (locked); drawing is clipped to it.
  HRESULT DrawChar(SDL_Surface* target, int penX, int top, char32_t ch, std::uint32_t raw) const;

 private:
  struct Faces;
  Font(std::unique_ptr<Faces> faces, int ascent, int descent, bool embolden);
  // The glyph of `ch` rendered into the face's slot.
  bool LoadGlyph(char32_t ch) const;

  std::unique_ptr<Faces> faces_;
  int ascent_;
  int descent_;
  bool embolden_;
};

}  // namespace platform
