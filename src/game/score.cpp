#include "game/game_state.h"

namespace {

// Each crossing of a square (four of its cells in the row) is worth 10 when
// pure and 5 when mixed; a row without square cells is worth 1.
std::int32_t RowPoints(const RowImage& image) {
  std::int32_t pure = 0;
  std::int32_t mixed = 0;
  for (CellKind kind : image.kinds) {
    pure += kind == PureSquare;
    mixed += kind == MixedSquare;
  }
  const std::int32_t points = pure / 4 * 10 + mixed / 4 * 5;
  return points < 1 ? 1 : points;
}

}  // namespace

void GameState::ResolveCompletedRows() {
  if (well.completedRows.empty()) return;
  std::int32_t sum = 0;
  for (std::int32_t row : well.completedRows) {
    RowImage image;
    if (ReadRow(well, row, image)) sum += RowPoints(image);
  }
  if (sum == 4) sum = 5;  // four plain rows at once earn a bonus point
  score += sum;
  rowsCleared += static_cast<std::uint32_t>(well.completedRows.size());
  RemoveCompletedRows(well);
}
