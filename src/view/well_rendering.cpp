// The well image: settled cells as flat squares whose bevel follows the
// outline of each placed piece, and its composition onto the work image.
#include "view/well_rendering.h"

#include <array>
#include <cstdint>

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
void DrawBevel(DDSurface* image, const platform::Rect& cell, const CellColours& colours, bool left,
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

  HRESULT last = S_OK;
  bool drew = false;
  for (std::int32_t r = 0; r < WellRows; ++r) {
    if (!force && !well.rowChanged[static_cast<std::size_t>(r)]) continue;
    last = wellSurface ? DrawWellRow(wellSurface.get(), platform::Point{0, kCellPixels * r},
                                     rowAt(r - 1), rowAt(r), rowAt(r + 1))
                       : E_INVALIDARG;
    drew = true;
  }
  if (drew) {
    well.rowChanged.fill(0);
    boardDirty = true;
  }
  return last;
}

HRESULT CMorvelanView::DrawWellRow(DDSurface* image, platform::Point topLeft, const RowImage& above,
                                   const RowImage& row, const RowImage& below) {
  if (row.row < 0 || row.row >= WellRows) return E_INVALIDARG;
  if (!image || !image->Interface()) return E_INVALIDARG;
  platform::ColorKey key;
  image->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key);

  for (std::int32_t c = 0; c < WellColumns; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    const platform::Rect cell{topLeft.x + kCellPixels * c, topLeft.y,
                              topLeft.x + kCellPixels * c + kCellPixels, topLeft.y + kCellPixels};
    const CellKind kind = row.kinds[i];
    const CellColours* colours = ColoursOf(kind);
    if (!colours) {
      FillSurface(image, &cell, key.low);
      continue;
    }
    FillSurface(image, &cell, colours->fill);
    const std::uint32_t id = row.pieceIds[i];
    const bool left = c == 0 || row.pieceIds[i - 1] != id;
    const bool right = c == WellColumns - 1 || row.pieceIds[i + 1] != id;
    const bool top = row.row == 0 || above.pieceIds[i] != id;
    const bool bottom = row.row == WellRows - 1 || below.pieceIds[i] != id;
    DrawBevel(image, cell, *colours, left, right, top, bottom);
  }
  return S_OK;
}

HRESULT CMorvelanView::ComposeBoard(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  if (!boardDirty) return S_OK;
  BltFastSurface(target, boardRect.left, boardRect.top, backgroundImage.get(), &boardRect,
                 platform::DDBLTFAST_WAIT);
  HRESULT hr = E_POINTER;
  if (wellSurface) {
    const platform::Rect whole{0, 0, static_cast<std::int32_t>(wellSurface->Desc().width),
                               static_cast<std::int32_t>(wellSurface->Desc().height)};
    hr = BltFastSurface(target, boardRect.left, boardRect.top, wellSurface.get(), &whole,
                        platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
  }
  boardDirty = false;
  return hr;
}

const CellColours* ColoursOf(CellKind kind) {
  if (kind < 1 || kind > PureSquare) return nullptr;
  return &kCellColours[kind - 1];
}
