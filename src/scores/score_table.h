// The ten best games: score, rows cleared and the day each was played,
// best first. Plain data; no files here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScoreEntry {
  std::int32_t score = 0;
  std::uint32_t rows = 0;  // rows cleared in the game
  std::string date;        // YYYY-MM-DD, local time
  friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

class ScoreTable {
 public:
  static constexpr std::size_t kMaxEntries = 10;

  // Best first; ties keep the order in which they came.
  const std::vector<ScoreEntry>& Entries() const { return entries_; }

  // Enters a game that ranks: any game while fewer than ten are kept,
  // otherwise one that beats the tenth (an equal score comes after the
  // older one, so it does not). Its place (0 is the best), or nothing.
  std::optional<std::size_t> Insert(ScoreEntry entry);

 private:
  std::vector<ScoreEntry> entries_;
};
