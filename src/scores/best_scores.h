// The best scores kept between runs: the table, its file, and what happens
// when the file cannot be read. Messages for the player go to `log`
// (standard error in the game). Window thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "player_file/player_file.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

// YYYY-MM-DD of `when` in local time.
std::string LocalDate(std::time_t when);

class BestScores {
 public:
  // Files larger than this are not best-scores files.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // No file: the scores of this run are kept in memory only.
  BestScores(std::optional<std::filesystem::path> file, std::ostream& log);

  // Reads the file. A missing or empty one is an empty table. One with a
  // line that cannot be read is moved aside as "<file>.corrupt-<today>"
  // (its bytes stay for the player) and the lines that could be read are
  // kept, and written back as a good file at once. While a file cannot be
  // read or moved aside, or was written by a newer game, it is left alone
  // and nothing is written to it.
  void Load(std::string_view today);

  // Enters a finished game if it ranks and writes the file at once: under
  // the file's lock, into the table as the file holds it now, so that the
  // games another copy of the game saved meanwhile stay (and the table
  // becomes that one). The entry's place (0 is the best), or nothing when
  // it does not rank. A failed write is reported; the table in memory
  // keeps the entry, and the next Record tries to save it again.
  std::optional<std::size_t> Record(std::int32_t score, std::uint32_t rows, std::string date);

  const ScoreTable& Table() const { return table_; }
  // The place of the last game recorded in this run, if it ranked.
  std::optional<std::size_t> LastEntry() const { return lastEntry_; }
  // Whether Record writes the file.
  bool Writable() const { return file_.Writable(); }
  // Why the scores of this run are not in the file, in a few capitals for
  // the screen ("NOT SAVED: NO SPACE LEFT ON DEVICE"); empty while they
  // are.
  const std::string& SaveTrouble() const { return trouble_; }

 private:
  // The name the bad file now has, or nothing when it could not be moved.
  std::optional<std::filesystem::path> MoveAside(std::string_view today) const;
  // Leaves a damaged or newer file alone for the rest of the run.
  void Refuse(const ParsedScores& parsed);
  // Leaves a file that cannot be read alone for the rest of the run.
  void RefuseUnreadable(const std::string& error);
  // The file as it is `now` with this run's unsaved entries in it: the new
  // table, and the text to write (nothing when the file is to be left
  // alone, or already holds it all).
  std::optional<std::string> Merged(std::string_view now, std::string_view today);

  PlayerFile file_;
  ScoreTable table_;
  std::optional<std::size_t> lastEntry_;
  std::vector<ScoreEntry> pending_;  // this run's games not in the file yet
  std::string trouble_;
};
