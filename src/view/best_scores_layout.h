// Where the best-scores screen writes its lines. The columns are as wide
// as their widest text, so that no number runs into the next column and
// nothing leaves the table whatever the scores; plain geometry, measured
// with the caller's font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "scores/score_table.h"

// The part of the 800 x 600 screen the table is written in: the light
// paper of the skin's picture, or of the panel the game draws without one.
inline constexpr Rect kBestScoresTable{40, 96, 760, 574};
// The whole picture; outside it the background of the screen the best
// scores were opened from shows.
inline constexpr Rect kBestScoresPanel{24, 12, 776, 588};

struct PlacedText {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string text;
};

struct BestScoresLines {
  std::vector<PlacedText> lines;
  // The widest line fits the table: false means a smaller font is needed.
  bool fits = true;
};

using TextWidthOf = std::function<std::int32_t(std::string_view)>;

// The column heads and one line per entry (the `marked` one with a mark),
// or "NO SCORES YET"; then `hint` at the foot. An entry without a date
// leaves its date blank.
BestScoresLines LayOutBestScores(const ScoreTable& table, std::optional<std::size_t> marked,
                                 std::string_view hint, const TextWidthOf& width);

// Rows apart, and the room of one line: a font taller than it may not be used.
inline constexpr std::int32_t kBestScoresRowStep = 38;
