/*
 * Keeps track of which pixels of the view's images are already right, so that a drawing can be
 * limited to the rest. Each record pairs its knowledge with the surfaces it was gained on, and
 * answers with "unknown" (a whole row, or no value) once a surface differs. WellRecord compares
 * the looks of cells, BoardRecord gathers changed cells between composes, and BoxRecord remembers
 * one piece per box. Drawn, Composed and Shows are to be called after the drawing they report, or
 * the records vouch for pixels that were never written.
 */
#include "view/image_records.h"

#include <algorithm>

namespace {

// A freed surface locks to null, which never equals the non-null `now`, so a new surface at the
// same address does not match.
bool Holds(const std::weak_ptr<platform::Surface>& held, const DDSurface* image) {
  const platform::Surface* now = image ? image->Interface() : nullptr;
  return now && held.lock().get() == now;
}

std::weak_ptr<platform::Surface> Hold(const DDSurface* image) {
  return image ? std::weak_ptr<platform::Surface>(image->SharedInterface())
               : std::weak_ptr<platform::Surface>();
}

}  // namespace

void RecordedImages::Set(const DDSurface* work, const DDSurface* well,
                         const DDSurface* background) {
  images_ = {Hold(work), Hold(well), Hold(background)};
  // Kept apart from the weak pointers, because an empty pointer alone can't tell an image given as
  // null from one freed since.
  given_ = {work != nullptr, well != nullptr, background != nullptr};
}

bool RecordedImages::Same(const DDSurface* work, const DDSurface* well,
                          const DDSurface* background) const {
  // An image the record is not about is given as null both times.
  const DDSurface* now[] = {work, well, background};
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (!given_[i] && !now[i]) continue;
    if (!given_[i] || !Holds(images_[i], now[i])) return false;
  }
  return true;
}

void WellRecord::ForgetRows(std::uint32_t rows) {
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (rows >> r & 1u) known_[static_cast<std::size_t>(r)] = 0;
  }
}

RowCells WellRecord::Differing(std::int32_t row, const RowLooks& looks,
                               const DDSurface* well) const {
  if (row < 0 || row >= WellRows || !image_.Same(nullptr, well, nullptr)) return kWholeRow;
  const auto r = static_cast<std::size_t>(row);
  RowCells differ = 0;
  for (std::size_t c = 0; c < looks.size(); ++c) {
    // Where the known bit is clear the stored look is stale, so the cell counts as differing even
    // if the two looks agree.
    if (!(known_[r] >> c & 1u) || !(looks_[r][c] == looks[c])) {
      differ = static_cast<RowCells>(differ | 1u << c);
    }
  }
  return differ;
}

void WellRecord::Drawn(std::int32_t row, RowCells cells, const RowLooks& looks,
                       const DDSurface* well) {
  if (row < 0 || row >= WellRows) return;
  // On another image the knowledge of all rows is void, not just this row's; without the clearing,
  // Set would carry the old cells over to the new image.
  if (!image_.Same(nullptr, well, nullptr)) {
    known_.fill(0);
    image_.Set(nullptr, well, nullptr);
  }
  const auto r = static_cast<std::size_t>(row);
  for (std::size_t c = 0; c < looks.size(); ++c) {
    if (cells >> c & 1u) looks_[r][c] = looks[c];
  }
  // Cells of the row known from earlier drawings stay known; only the bits in `cells` are added.
  known_[r] = static_cast<RowCells>(known_[r] | cells);
}

std::uint32_t BoardRecord::Rows(std::int64_t top, std::int64_t bottom) {
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, WellRows);
  if (bottom <= top) return 0;
  // Rows below `bottom` minus rows below `top`: for 2..5, 31 & ~3 = 28, which is rows 2, 3 and 4.
  // The clamping above keeps the shift counts from going negative.
  const std::uint32_t below = (std::uint32_t{1} << bottom) - 1;
  const std::uint32_t above = (std::uint32_t{1} << top) - 1;
  return below & ~above;
}

void BoardRecord::CellsChanged(std::int32_t row, RowCells cells) {
  if (row < 0 || row >= WellRows) return;
  // Changes add up until a compose or RowsMatch clears them, so a cell changed twice is still
  // drawn once.
  RowCells& pending = pending_[static_cast<std::size_t>(row)];
  pending = static_cast<RowCells>(pending | cells);
}

void BoardRecord::RowsChanged(std::uint32_t rows) {
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (rows >> r & 1u) CellsChanged(r, kWholeRow);
  }
}

void BoardRecord::RowsMatch(std::uint32_t rows) {
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (rows >> r & 1u) pending_[static_cast<std::size_t>(r)] = 0;
  }
}

std::optional<BoardRecord::Cells> BoardRecord::ToCompose(const DDSurface* work,
                                                         const DDSurface* well,
                                                         const DDSurface* background) const {
  // No value asks for a whole compose, unlike a result of all zeros, which says that no cell needs
  // drawing. A partial one needs an earlier compose on the same images and a Flagged call that
  // found the board clean since then.
  if (!known_ || !flagged_ || !images_.Same(work, well, background)) return std::nullopt;
  return pending_;
}

void BoardRecord::Composed(const DDSurface* work, const DDSurface* well,
                           const DDSurface* background) {
  known_ = true;
  flagged_ = false;
  pending_.fill(0);
  images_.Set(work, well, background);
}

void BoxRecord::Shows(std::size_t i, const Rect& rect, PieceKind kind, const DDSurface* work,
                      const DDSurface* background) {
  // `drawn` is left alone here: it tells what the panel last drew, not what the work image holds.
  Box& box = boxes_[i];
  box.known = true;
  box.kind = kind;
  box.rect = rect;
  box.images.Set(work, nullptr, background);
}

std::optional<PieceKind> BoxRecord::Shown(std::size_t i, const Rect& rect, const DDSurface* work,
                                          const DDSurface* background) const {
  const Box& box = boxes_[i];
  if (!box.known || !(box.rect == rect) || !box.images.Same(work, nullptr, background)) {
    return std::nullopt;
  }
  return box.kind;
}

Rect BoardArea(const Rect& board, std::int32_t wellWidth, std::int32_t wellHeight) {
  // The well image may reach past the board: a board from 100 to 400 with a well 320 wide gives a
  // right edge of 420.
  const std::int64_t wellRight = std::int64_t{board.left} + wellWidth;
  const std::int64_t wellBottom = std::int64_t{board.top} + wellHeight;
  return {board.left, board.top,
          static_cast<std::int32_t>(std::max<std::int64_t>(board.right, wellRight)),
          static_cast<std::int32_t>(std::max<std::int64_t>(board.bottom, wellBottom))};
}

bool Overlaps(const Rect& a, const Rect& b) {
  // Needed because an empty rectangle in the middle of another would pass the comparisons below.
  // Those are strict, so rectangles that merely touch, one ending at 10 and the next starting at
  // 10, do not overlap.
  if (a.Width() <= 0 || a.Height() <= 0 || b.Width() <= 0 || b.Height() <= 0) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& r, const DDSurface& image) {
  // Right and bottom are exclusive, so they may equal the image's size. The unsigned sizes are
  // widened to keep the comparison signed.
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         r.right <= static_cast<std::int64_t>(image.Desc().width) &&
         r.bottom <= static_cast<std::int64_t>(image.Desc().height);
}

bool Usable(const DDSurface* image) {
  const platform::Surface* s = image ? image->Interface() : nullptr;
  return s && Succeeded(s->IsLost()) && !s->IsLocked();
}
