/*
 * Supplies the decoration shared by the skin pictures, drawn straight into the caller's image.
 * Panels are built from nested rectangles, and scattered pieces are chosen, turned and placed by
 * the caller's generator, so the same seed and arguments give the same result. Later painting
 * covers earlier painting, so the order of calls matters.
 */
#include "paint.h"

#include <array>
#include <string>
#include <vector>

#include "cell_art.h"

void DrawPanel(Image& image, const Box& inner, int margin, const PanelStyle& style) {
  const int x = inner.x - margin, y = inner.y - margin;
  const int w = inner.width + 2 * margin, h = inner.height + 2 * margin;
  const int f = style.frame;
  // Painted from the outside in, each rectangle covering the middle of the one before. With
  // inner.x 100, margin 4 and frame 6 the fill starts at 96, the band at 90 and this outline at
  // 89.
  image.FillRect(x - f - 1, y - f - 1, w + 2 * f + 2, h + 2 * f + 2, 0x05070C);
  image.FillRect(x - f, y - f, w + 2 * f, h + 2 * f, style.band);
  image.FillRect(x - f, y - f, w + 2 * f, 2, style.light);
  image.FillRect(x - f, y - f, 2, h + 2 * f, style.light);
  image.FillRect(x - f, y + h + f - 2, w + 2 * f, 2, style.dark);
  image.FillRect(x + w + f - 2, y - f, 2, h + 2 * f, style.dark);
  // A sunken edge just inside the frame.
  image.FillRect(x - 1, y - 1, w + 2, h + 2, style.dark);
  image.FillRect(x, y, w, h, style.fill);
}

namespace {

// One rotation of each kind in its 4 x 4 box, enough for decoration.
const std::array<std::vector<std::string>, 7> kDecorShapes{{
    {"####"},
    {"#...", "###."},
    {"..#.", "###."},
    {".#..", "###."},
    {"##", "##"},
    {"##.", ".##"},
    {".##", "##."},
}};

// Turns clockwise: row r becomes column h - 1 - r, so "#...", "###." turns into "##", "#.", "#.",
// "..". The rows must be equally long, since the width is taken from the first.
std::vector<std::string> Turned(const std::vector<std::string>& rows, int quarterTurns) {
  std::vector<std::string> out = rows;
  for (int t = 0; t < quarterTurns; ++t) {
    const int h = static_cast<int>(out.size()), w = static_cast<int>(out[0].size());
    std::vector<std::string> next(static_cast<std::size_t>(w), std::string(h, '.'));
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) next[c][h - 1 - r] = out[r][c];
    }
    out = std::move(next);
  }
  return out;
}

// Boxes that only share an edge do not overlap.
bool Overlaps(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void ScatterPieces(Image& image, const Box& area, const std::vector<Box>& avoid, int cell,
                   int count, double dim, Colour towards, Rng& rng) {
  std::vector<Box> placed;
  // The limit on attempts ends the loop when the area is too crowded, so fewer than `count` pieces
  // may be drawn.
  for (int attempt = 0; attempt < count * 20 && static_cast<int>(placed.size()) < count;
       ++attempt) {
    const int kind = 1 + rng.Below(7);
    const auto rows = Turned(kDecorShapes[kind - 1], rng.Below(4));
    const int w = static_cast<int>(rows[0].size()) * cell, h = static_cast<int>(rows.size()) * cell;
    // Keeps the ranges passed to Below above zero, as it takes a remainder by them.
    if (w >= area.width || h >= area.height) continue;
    // Braces evaluate left to right, so x is drawn before y; changing the order of draws changes
    // the pictures.
    const Box at{area.x + rng.Below(area.width - w), area.y + rng.Below(area.height - h), w, h};
    // Widening only the new piece is enough to keep a gap of at least one cell.
    const Box halo{at.x - cell, at.y - cell, w + 2 * cell, h + 2 * cell};
    bool clash = false;
    for (const Box& a : avoid) clash = clash || Overlaps(halo, a);
    for (const Box& p : placed) clash = clash || Overlaps(halo, p);
    if (clash) continue;
    placed.push_back(at);
    const CellColours& k = KindColours(kind);
    const CellColours faded{Mix(k.fill, towards, dim), Mix(k.sides, towards, dim),
                            Mix(k.top, towards, dim), Mix(k.bottom, towards, dim)};
    DrawShapes(image, at.x, at.y, cell, cell >= 10 ? 2 : 1, rows,
               [&](char) -> const CellColours& { return faded; });
  }
}

void RoundCornersToKey(Image& image, int r) {
  const int w = image.Width(), h = image.Height();
  for (int dy = 0; dy < r; ++dy) {
    for (int dx = 0; dx < r; ++dx) {
      const int ox = r - dx, oy = r - dy;  // distance from the corner circle's centre
      // With r = 4, (1, 1) gives 9 + 9 = 18 > 16 and is cut, while (2, 1) gives 4 + 9 = 13 and
      // stays.
      if (ox * ox + oy * oy <= r * r) continue;
      image.Set(dx, dy, KeyGreen);
      image.Set(w - 1 - dx, dy, KeyGreen);
      image.Set(dx, h - 1 - dy, KeyGreen);
      image.Set(w - 1 - dx, h - 1 - dy, KeyGreen);
    }
  }
}

void FaintChecker(Image& image, const Box& area, int size, Colour tint, double alpha) {
  for (int y = area.y; y < area.y + area.height; y += size) {
    for (int x = area.x; x < area.x + area.width; x += size) {
      // Counted from the area's own corner, so its first square is tinted wherever the area lies.
      // `size` must be above zero.
      if (((x - area.x) / size + (y - area.y) / size) % 2 == 0) {
        image.TintRect(x, y, size, size, tint, alpha);
      }
    }
  }
}
