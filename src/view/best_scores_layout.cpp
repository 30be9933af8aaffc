/*
 * Places the best-scores table as positioned strings in two passes: the first turns the entries
 * into text and takes each column's widest cell, the second derives the column edges from those
 * widths and emits the lines. Nothing is drawn or cut off here. A line too wide for the table is
 * still placed and only clears `fits`, so the caller can lay out again with a narrower font.
 */
#include "view/best_scores_layout.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMargin = 16;  // inside the table's edges
constexpr std::int32_t kHeadingY = kBestScoresTable.top + 8;
// Rows start at 146, so a tenth row starts at 146 + 9 * 38 = 488 and its room ends at 526, just
// above the hint at 530.
constexpr std::int32_t kFirstRowY = kHeadingY + 42;
constexpr std::int32_t kHintY = kBestScoresTable.bottom - 44;
constexpr std::int32_t kWideGap = 36;
constexpr std::int32_t kNarrowGap = 14;
constexpr std::string_view kMark = ">";

}  // namespace

BestScoresLines LayOutBestScores(const ScoreTable& table, std::optional<std::size_t> marked,
                                 std::string_view hint, const TextWidthOf& width) {
  BestScoresLines out;
  const std::int32_t room = static_cast<std::int32_t>(kBestScoresTable.Width()) - 2 * kMargin;
  const auto centred = [&](std::int32_t y, std::string_view text) {
    const std::int32_t w = width(text);
    if (w > room) out.fits = false;
    const std::int32_t middle = (kBestScoresTable.left + kBestScoresTable.right) / 2;
    out.lines.push_back({middle - w / 2, y, std::string(text)});
  };

  const std::vector<ScoreEntry>& entries = table.Entries();
  if (entries.empty()) {
    centred(kFirstRowY + 3 * kBestScoresRowStep, "NO SCORES YET");
  } else {
    struct Row {
      std::string rank, score, rows, date;
    };
    std::vector<Row> rows;
    std::int32_t rankW = 0, scoreW = width("SCORE"), rowsW = width("ROWS"), dateW = width("DATE");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ScoreEntry& e = entries[i];
      rows.push_back(
          {std::to_string(i + 1) + ".", std::to_string(e.score), std::to_string(e.rows), e.date});
      rankW = std::max(rankW, width(rows.back().rank));
      scoreW = std::max(scoreW, width(rows.back().score));
      rowsW = std::max(rowsW, width(rows.back().rows));
      dateW = std::max(dateW, width(rows.back().date));
    }
    // The mark's column is reserved even when no entry is marked, so the table stays in place
    // either way.
    const std::int32_t markW = width(kMark) + kNarrowGap;
    const std::int32_t columns = markW + rankW + scoreW + rowsW + dateW;
    std::int32_t gap = kWideGap;
    // The three gaps shrink before the font has to. With 688 pixels of room, columns of 610 leave
    // 78, so each gap is 26; columns of 660 would leave 9, so the gap stays at 14 and the total of
    // 702 clears `fits`.
    if (columns + 3 * gap > room) gap = std::max(kNarrowGap, (room - columns) / 3);
    const std::int32_t total = columns + 3 * gap;
    if (total > room) out.fits = false;
    const std::int32_t left =
        kBestScoresTable.left + static_cast<std::int32_t>(kBestScoresTable.Width() - total) / 2;
    const std::int32_t rankRight = left + markW + rankW;
    const std::int32_t scoreRight = rankRight + gap + scoreW;
    const std::int32_t rowsRight = scoreRight + gap + rowsW;
    const std::int32_t dateLeft = rowsRight + gap;
    // `r` is the right edge of the column, so digits line up by their last place.
    const auto right = [&](std::int32_t r, std::int32_t y, std::string text) {
      out.lines.push_back({r - width(text), y, std::move(text)});
    };
    right(scoreRight, kHeadingY, "SCORE");
    right(rowsRight, kHeadingY, "ROWS");
    out.lines.push_back({dateLeft, kHeadingY, "DATE"});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::int32_t y = kFirstRowY + static_cast<std::int32_t>(i) * kBestScoresRowStep;
      // An empty `marked` equals no index, so then no row gets the mark.
      if (marked == i) out.lines.push_back({left, y, std::string(kMark)});
      right(rankRight, y, rows[i].rank);
      right(scoreRight, y, rows[i].score);
      right(rowsRight, y, rows[i].rows);
      if (!rows[i].date.empty()) out.lines.push_back({dateLeft, y, rows[i].date});
    }
  }
  if (!hint.empty()) centred(kHintY, hint);
  return out;
}
