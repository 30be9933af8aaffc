// The folder of the player's replays ($XDG_DATA_HOME/morvelan/replays/):
// one file per finished game, named by the time it ended and its score
// ("2027-01-02_234501_score-120_rows-31.replay"), so that a best-scores
// entry finds its own by day, score and rows. The replays of the best
// scores are kept; of the others the newest `keep`. Window thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"
#include "scores/score_table.h"

// "YYYY-MM-DD_HHMMSS_score-S_rows-R.replay" for `when` "YYYY-MM-DD HH:MM:SS".
std::string ReplayFileName(std::string_view when, std::int32_t score, std::uint32_t rows);

class ReplayStore {
 public:
  static constexpr int kDefaultKept = 50;

  // No folder: nothing is kept.
  explicit ReplayStore(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

  // Writes `replay` atomically under a name of its own; then removes the
  // oldest replays of no entry of `best` beyond the newest `keep`. The
  // file written, or nothing with `*error` saying why.
  std::optional<std::filesystem::path> Save(const Replay& replay,
                                            const std::vector<ScoreEntry>& best, int keep,
                                            std::string* error);
  // The newest replay of the game `entry` stands for, if it is kept.
  std::optional<std::filesystem::path> Find(const ScoreEntry& entry) const;

  const std::optional<std::filesystem::path>& Folder() const { return folder_; }

 private:
  struct Kept {
    std::filesystem::path path;
    std::string name;
    std::string date;
    std::int32_t score = 0;
    std::uint32_t rows = 0;
  };
  std::vector<Kept> List() const;  // oldest first
  void Prune(const std::vector<ScoreEntry>& best, int keep) const;

  std::optional<std::filesystem::path> folder_;
};
