// Scales a 32-bit picture into a rectangle of a screen of the same format,
// by nearest pixel or linearly, a part at a time. Each screen pixel is
// worked out from its own place alone, never from the part it came with:
// a picture scaled part by part is the picture scaled whole, with no seams.
// (SDL_SoftStretchLinear places its samples by the rectangles it is given,
// so parts scaled with it shift against the whole by up to a pixel.)
//
// Keeps the tables of the last sizes it scaled between. One thread.
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <vector>

#include "platform/video/geometry.h"

namespace platform {

class PictureScaler {
 public:
  // Writes every pixel of `target` (screen coordinates, inside `screen`)
  // that shows something of `part` (picture coordinates, cut to the
  // picture); linearly that reaches one picture pixel beyond the part.
  // All three rectangles are SDL's (x, y, width, height). Both surfaces
  // hold 4 bytes a pixel and are locked if they must be. Answers the
  // screen rectangle written, empty when nothing was.
  SDL_Rect ScalePart(const SDL_Surface* picture, const SDL_Rect& part, SDL_Surface* screen,
                     const SDL_Rect& target, bool smooth);

 private:
  // Which picture pixels each screen column (or row) of the target shows:
  // `first`, blended with `second` by `weight`/256 (0 when nearest).
  struct Axis {
    int from = 0;
    int to = 0;
    bool smooth = false;
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    std::vector<std::uint16_t> weight;

    void Prepare(int from, int to, bool smooth);
    // The target positions whose pixels use picture positions begin..end-1.
    void Reach(int begin, int end, int* lo, int* hi) const;
  };

  void ScaleNearest(const SDL_Surface* picture, SDL_Surface* screen, const SDL_Rect& target, int x0,
                    int x1, int y0, int y1) const;
  void ScaleLinear(const SDL_Surface* picture, SDL_Surface* screen, const SDL_Rect& target, int x0,
                   int x1, int y0, int y1);
  // Picture row `row` blended across columns x0..x1-1 of the target into
  // `out`, each pixel spread to 16 bits a channel.
  void BlendRow(const SDL_Surface* picture, int row, int x0, int x1,
                std::vector<std::uint64_t>* out) const;

  Axis columns_;
  Axis rows_;
  std::vector<std::uint64_t> upper_;
  std::vector<std::uint64_t> lower_;
};

}  // namespace platform
