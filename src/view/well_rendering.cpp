// The well image: settled cells as flat squares whose bevel follows the
// outline of each placed piece, and its composition onto the work image.
#include "view/well_rendering.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "gfx/locked_pixels.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"

namespace {

void DrawLine(LockedPixels& pixels, std::uint32_t colour, std::int32_t x0, std::int32_t y0,
              std::int32_t x1, std::int32_t y1) {
  pixels.colour = colour;
  pixels.penX = x0;
  pixels.penY = y0;
  DrawLineTo(pixels, x1, y1);
}

// The bevel of one cell; the neighbours decide which sides get one.
void DrawBevel(DDSurface* image, const Rect& cell, const CellColours& colours, bool left,
               bool right, bool top, bool bottom) {
  // The line routine does not clip: a cell beyond the image gets no bevel
  // (its fill was refused already).
  const platform::SurfaceDesc& desc = image->Desc();
  if (cell.left < 0 || cell.top < 0 || cell.right > static_cast<std::int64_t>(desc.width) ||
      cell.bottom > static_cast<std::int64_t>(desc.height)) {
    return;
  }
  LockedPixels pixels;
  InitLockedPixels(pixels);
  if (!LockSurface(image, pixels)) return;
  const std::int32_t l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
  if (left) {
    DrawLine(pixels, colours.sides, l, t, l, b - 1);
    DrawLine(pixels, colours.sides, l + 1, t, l + 1, b - 1);
  }
  if (right) {
    DrawLine(pixels, colours.sides, r - 1, t, r - 1, b - 1);
    DrawLine(pixels, colours.sides, r - 2, t, r - 2, b - 1);
  }
  if (top) {
    DrawLine(pixels, colours.top, l, t, r - 1, t);
    DrawLine(pixels, colours.top, l, t + 1, r - 1, t + 1);
  }
  if (bottom) {
    DrawLine(pixels, colours.bottom, l, b - 1, r - 1, b - 1);
    DrawLine(pixels, colours.bottom, l, b - 2, r - 1, b - 2);
  }
  UnlockSurface(image);
}

RowImage EmptyRow(std::int32_t row) {
  RowImage image;
  image.row = row;
  return image;
}

constexpr std::uint8_t kBevelLeft = 1, kBevelRight = 2, kBevelTop = 4, kBevelBottom = 8;

// How each cell of `row` is drawn: the neighbours decide which sides get
// a bevel; an empty cell is the colour key.
WellRecord::RowLooks LooksOf(std::uint32_t key, const RowImage& above, const RowImage& row,
                             const RowImage& below) {
  WellRecord::RowLooks looks{};
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    WellRecord::Look& look = looks[i];
    if (!ColoursOf(row.kinds[i])) {
      look.key = key;
      continue;
    }
    look.kind = static_cast<std::uint8_t>(row.kinds[i]);
    const std::uint32_t id = row.pieceIds[i];
    if (c == 0 || row.pieceIds[i - 1] != id) look.bevels |= kBevelLeft;
    if (c == WellColumns - 1 || row.pieceIds[i + 1] != id) look.bevels |= kBevelRight;
    if (row.row == 0 || above.pieceIds[i] != id) look.bevels |= kBevelTop;
    if (row.row == WellRows - 1 || below.pieceIds[i] != id) look.bevels |= kBevelBottom;
  }
  return looks;
}

std::uint32_t KeyOf(DDSurface* image) {
  platform::ColorKey key;
  image->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key);
  return key.low;
}

// The `cells` of one row at `topLeft` of `image`.
void DrawCells(DDSurface* image, Point topLeft, const WellRecord::RowLooks& looks, RowCells cells) {
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    if (!(cells >> c & 1u)) continue;
    const WellRecord::Look& look = looks[static_cast<std::size_t>(c)];
    const Rect cell{topLeft.x + kCellPixels * c, topLeft.y,
                    topLeft.x + kCellPixels * c + kCellPixels, topLeft.y + kCellPixels};
    const CellColours* colours = ColoursOf(static_cast<CellKind>(look.kind));
    if (!colours) {
      FillSurface(image, &cell, look.key);
      continue;
    }
    FillSurface(image, &cell, colours->fill);
    DrawBevel(image, cell, *colours, look.bevels & kBevelLeft, look.bevels & kBevelRight,
              look.bevels & kBevelTop, look.bevels & kBevelBottom);
  }
}

// A well image the record can follow: every cell lies on it and draws.
bool Followed(const DDSurface* well) {
  return Usable(well) && well->Desc().width == CMorvelanView::kWellWidth &&
         well->Desc().height == CMorvelanView::kWellHeight;
}

// Cells alone give the whole compose's picture only where both of its
// copies would be made, whole, onto a board the cells tile.
bool CellsComposeAsWhole(DDSurface& target, DDSurface* well, DDSurface* background,
                         const Rect& board) {
  if (!Usable(&target) || !Followed(well) || !Usable(background)) return false;
  const Rect wellOnScreen{board.left, board.top, board.left + CMorvelanView::kWellWidth,
                          board.top + CMorvelanView::kWellHeight};
  return Inside(board, target) && Inside(board, *background) && Inside(wellOnScreen, target);
}

// The whole compose cut to `cells`: for each run of them, the background
// under the board, then the well's cells keyed over it. Rows that change
// alike go together.
HRESULT ComposeCells(DDSurface* target, DDSurface* well, DDSurface* background, const Rect& board,
                     const BoardRecord::Cells& cells) {
  HRESULT last = S_OK;
  for (std::int32_t r = 0; r < WellRows;) {
    const RowCells row = cells[static_cast<std::size_t>(r)];
    std::int32_t end = r + 1;
    while (end < WellRows && cells[static_cast<std::size_t>(end)] == row) ++end;
    for (std::int32_t c = 0; c < WellColumns;) {
      if (!(row >> c & 1u)) {
        ++c;
        continue;
      }
      std::int32_t right = c + 1;
      while (right < WellColumns && (row >> right & 1u)) ++right;
      const Rect inWell{kCellPixels * c, kCellPixels * r, kCellPixels * right, kCellPixels * end};
      const Rect under{board.left + inWell.left, board.top + inWell.top,
                       std::min(board.right, board.left + inWell.right),
                       std::min(board.bottom, board.top + inWell.bottom)};
      if (under.left < under.right && under.top < under.bottom) {
        BltFastSurface(target, under.left, under.top, background, &under, platform::DDBLTFAST_WAIT);
      }
      const HRESULT hr =
          BltFastSurface(target, board.left + inWell.left, board.top + inWell.top, well, &inWell,
                         platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
      if (Failed(hr)) last = hr;
      c = right;
    }
    r = end;
  }
  return last;
}

}  // namespace

HRESULT CMorvelanView::RenderWellRows(bool force) {
  if (!gameState) return S_OK;
  Well& well = gameState->well;
  // Each row is read once; the rows beyond the well count as empty.
  std::array<RowImage, WellRows + 2> rows;
  std::array<bool, WellRows + 2> read{};
  const auto rowAt = [&](std::int32_t r) -> const RowImage& {
    const std::size_t slot = static_cast<std::size_t>(r + 1);
    if (!read[slot]) {
      rows[slot] = EmptyRow(r);
      if (r >= 0 && r < WellRows) ReadRow(well, r, rows[slot]);
      read[slot] = true;
    }
    return rows[slot];
  };

  DDSurface* image = wellSurface.get();
  const bool followed = Followed(image);
  HRESULT last = S_OK;
  bool drew = false;
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (!force && !well.rowChanged[static_cast<std::size_t>(r)]) continue;
    drew = true;
    if (!image || !image->Interface()) {
      last = E_INVALIDARG;
      continue;
    }
    // A cell drawn as it was looks as it did: only the others are drawn.
    const WellRecord::RowLooks looks = LooksOf(KeyOf(image), rowAt(r - 1), rowAt(r), rowAt(r + 1));
    const RowCells cells = followed && !force && !wholeRedrawsOnly
                               ? wellRecord_.Differing(r, looks, image)
                               : kWholeRow;
    DrawCells(image, Point{0, kCellPixels * r}, looks, cells);
    last = S_OK;
    if (followed) {
      wellRecord_.Drawn(r, cells, looks, image);
    } else {
      wellRecord_.ForgetRows(std::uint32_t{1} << r);
    }
    boardRecord_.CellsChanged(r, cells);
  }
  if (drew) {
    well.rowChanged.fill(0);
    MarkBoardDirty();
  }
  return last;
}

HRESULT CMorvelanView::DrawWellRow(DDSurface* image, Point topLeft, const RowImage& above,
                                   const RowImage& row, const RowImage& below) {
  if (row.row < 0 || row.row >= WellRows) return E_INVALIDARG;
  if (!image || !image->Interface()) return E_INVALIDARG;
  DrawCells(image, topLeft, LooksOf(KeyOf(image), above, row, below), kWholeRow);
  return S_OK;
}

HRESULT CMorvelanView::ComposeBoard(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  if (!boardDirty_) return S_OK;
  const bool onWork = target == workSurface.get();
  std::optional<BoardRecord::Cells> cells;
  if (onWork && ComposesBoardInPart() &&
      CellsComposeAsWhole(*target, wellSurface.get(), backgroundImage.get(), boardRect)) {
    cells = boardRecord_.ToCompose(workSurface.get(), wellSurface.get(), backgroundImage.get());
  }

  HRESULT under = S_OK;
  HRESULT hr = E_POINTER;
  if (cells) {
    hr = ComposeCells(target, wellSurface.get(), backgroundImage.get(), boardRect, *cells);
  } else {
    under = BltFastSurface(target, boardRect.left, boardRect.top, backgroundImage.get(), &boardRect,
                           platform::DDBLTFAST_WAIT);
    if (wellSurface) {
      const Rect whole{0, 0, static_cast<std::int32_t>(wellSurface->Desc().width),
                       static_cast<std::int32_t>(wellSurface->Desc().height)};
      hr = BltFastSurface(target, boardRect.left, boardRect.top, wellSurface.get(), &whole,
                          platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
    }
  }
  boardDirty_ = false;
  if (onWork) {
    if (Succeeded(under) && Succeeded(hr)) {
      boardRecord_.Composed(workSurface.get(), wellSurface.get(), backgroundImage.get());
    } else {
      boardRecord_.Forget();
    }
  }
  return hr;
}

const CellColours* ColoursOf(CellKind kind) {
  if (kind < 1 || kind > PureSquare) return nullptr;
  return &kCellColours[kind - 1];
}
