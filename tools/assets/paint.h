// Painting steps shared by several skin pictures: framed panels, scattered
// decorative pieces, rounded corners on the key colour.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "skin_layout.h"

// Small deterministic generator, so every build paints the same pictures.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // Uniform in [-1, 1).
  double Signed() { return static_cast<double>(Next()) / 2147483648.0 - 1.0; }

 private:
  std::uint32_t state_;
};

struct PanelStyle {
  Colour fill;
  Colour light;  // outer top and left edge
  Colour dark;   // outer bottom and right edge
  Colour band;   // the frame between them
  int frame;     // frame width in pixels
};

// The frame lies outside `inner` (margin pixels away), so whatever the game
// draws into the box never covers it.
void DrawPanel(Image& image, const Box& inner, int margin, const PanelStyle& style);

// Dim pieces scattered over `area`, never overlapping each other or a box
// of `avoid`.
void ScatterPieces(Image& image, const Box& area, const std::vector<Box>& avoid, int cell,
                   int count, double dim, Colour towards, Rng& rng);

// Cuts the corners of the whole picture to the key colour with radius r.
void RoundCornersToKey(Image& image, int r);

// A faint checker of `size` squares, lightening every other one by `alpha`.
void FaintChecker(Image& image, const Box& area, int size, Colour tint, double alpha);
