// What the view's images are known to hold where a landing changes them:
// the cells of the well image, and on the work image the board and the
// boxes of the side panel. A drawing of the whole leaves a known picture;
// while the view follows every change since, drawing again just what
// differs leaves the very same picture for a fraction of the copying.
// Whatever the view cannot vouch for (a still screen, the whole background,
// images made anew) sends the next drawing back to the whole.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/piece_kind.h"
#include "game/well.h"
#include "gfx/dd_surface.h"
#include "platform/video/geometry.h"

// The cells of one well row, column c as bit c.
using RowCells = std::uint16_t;
inline constexpr RowCells kWholeRow = (RowCells{1} << WellColumns) - 1;

// The images a record was made on. Held weakly, so that an image made
// anew where one was freed never passes for it.
class RecordedImages {
 public:
  void Set(const DDSurface* work, const DDSurface* well, const DDSurface* background);
  bool Same(const DDSurface* work, const DDSurface* well, const DDSurface* background) const;

 private:
  std::array<std::weak_ptr<platform::Surface>, 3> images_;
  std::array<bool, 3> given_{};
};

// How each cell of the well image was last drawn by the view.
class WellRecord {
 public:
  // What a drawn cell looks like: its kind's colours with a bevel on some
  // sides, or, empty, the colour key it is filled with.
  struct Look {
    std::uint8_t kind = 0;  // 0: empty
    std::uint8_t bevels = 0;
    std::uint32_t key = 0;  // empty cells only
    friend bool operator==(const Look&, const Look&) = default;
  };
  using RowLooks = std::array<Look, WellColumns>;

  void Forget() { known_.fill(0); }
  void ForgetRows(std::uint32_t rows);
  // The cells of `row` in `well` not known to look as `looks` says.
  RowCells Differing(std::int32_t row, const RowLooks& looks, const DDSurface* well) const;
  // `cells` of `row` in `well` were drawn as `looks` says.
  void Drawn(std::int32_t row, RowCells cells, const RowLooks& looks, const DDSurface* well);

 private:
  std::array<RowLooks, WellRows> looks_{};
  std::array<RowCells, WellRows> known_{};
  RecordedImages image_;
};

// The board on the work image: the background with the well image keyed
// over it, as a whole compose leaves it, except for the cells changed on
// one image and not the other since.
class BoardRecord {
 public:
  using Cells = std::array<RowCells, WellRows>;
  // The rows top..bottom-1 that lie in the well, row r as bit r.
  static std::uint32_t Rows(std::int64_t top, std::int64_t bottom);

  void Forget() { known_ = false; }
  // The view marked the board dirty, which it was already or not: marked
  // again, a compose that is to be whole stays whole.
  void Flagged(bool wasDirty) {
    if (!wasDirty) flagged_ = true;
  }
  void CellsChanged(std::int32_t row, RowCells cells);
  void RowsChanged(std::uint32_t rows);
  // Rows brought to match on both images at once: the background on the
  // work image, nothing on the well image.
  void RowsMatch(std::uint32_t rows);

  // The cells a compose must draw, or nothing when it must be whole.
  std::optional<Cells> ToCompose(const DDSurface* work, const DDSurface* well,
                                 const DDSurface* background) const;
  // After a compose of the work image that succeeded, whole or in part.
  void Composed(const DDSurface* work, const DDSurface* well, const DDSurface* background);

 private:
  bool known_ = false;
  bool flagged_ = false;
  Cells pending_{};
  RecordedImages images_;
};

// The three preview boxes and the store box: the kind the panel last drew
// in each, and on the work image each the background under its rectangle,
// with the picture of one piece (rotation 0, centred) or nothing over it.
class BoxRecord {
 public:
  static constexpr std::size_t kStore = 3;  // after the previews 0..2

  // The kind box `i` was last drawn with; None when nothing was drawn, so
  // that the panel draws it again.
  PieceKind Drawn(std::size_t i) const { return boxes_[i].drawn; }
  void SetDrawn(std::size_t i, PieceKind kind) { boxes_[i].drawn = kind; }
  void ClearDrawn() {
    for (Box& box : boxes_) box.drawn = PieceKind::None;
  }

  // The work image's pixels of the boxes are no longer known; what was
  // drawn stays.
  void Forget() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) Forget(i);
  }
  void Forget(std::size_t i) {
    const PieceKind drawn = boxes_[i].drawn;
    boxes_[i] = {};
    boxes_[i].drawn = drawn;
  }
  // Box `i` at `rect` shows `kind` over the background (None: nothing).
  void Shows(std::size_t i, const Rect& rect, PieceKind kind, const DDSurface* work,
             const DDSurface* background);
  // What box `i` at `rect` shows, when that is known.
  std::optional<PieceKind> Shown(std::size_t i, const Rect& rect, const DDSurface* work,
                                 const DDSurface* background) const;

 private:
  struct Box {
    PieceKind drawn = PieceKind::None;
    bool known = false;
    PieceKind kind = PieceKind::None;
    Rect rect;
    RecordedImages images;
  };
  std::array<Box, 4> boxes_{};
};

// What a compose writes on the work image: the board rectangle and the
// well image at its top-left corner.
Rect BoardArea(const Rect& board, std::int32_t wellWidth, std::int32_t wellHeight);
// True when the two share a pixel; a rectangle of no area shares none.
bool Overlaps(const Rect& a, const Rect& b);
// `rect` has an area and lies wholly on `image`.
bool Inside(const Rect& rect, const DDSurface& image);
// The image is there, with its memory, and not locked: a copy to or from
// it is not refused for its state.
bool Usable(const DDSurface* image);
