/*
 * Loads the best scores, sets a damaged file aside and writes the table back when a game ranks.
 * Load comes first and settles whether the file may be written; Record then obeys that answer
 * through Writable. Problems with the file are reported to the log and never stop the game, which
 * carries on with the table in memory.
 */
#include "scores/best_scores.h"

#include <system_error>

#include "platform/files/small_file.h"
#include "scores/score_file.h"

namespace {

// Enough names for one bad file a day for as long as anyone plays.
constexpr int kAsideNames = 100;

}  // namespace

std::string LocalDate(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return "1970-01-01";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

BestScores::BestScores(std::optional<std::filesystem::path> file, std::ostream& log)
    : file_(std::move(file)), log_(log) {}

void BestScores::Report(const std::string& message) {
  log_ << "morvelan: " << message << '\n';
  log_.flush();
}

void BestScores::Load(std::string_view today) {
  table_ = ScoreTable();
  lastEntry_.reset();
  writable_ = true;
  if (!file_) return;
  const platform::FileRead read = platform::ReadSmallFile(*file_, kMaxFileBytes);
  // No file yet is the normal first run: writable_ stays true, so the first game that ranks
  // creates it.
  if (read.status == platform::FileRead::Missing) return;
  if (read.status == platform::FileRead::Failed) {
    writable_ = false;
    Report(read.error + "; the best scores of this run will not be saved");
    return;
  }
  ParsedScores parsed = ParseScores(read.contents);
  if (parsed.status == ParsedScores::Newer) {
    writable_ = false;
    Report(file_->string() +
           ": written by a newer Morvelan; left alone, the best scores of this run will not be "
           "saved");
    return;
  }
  // A damaged file still yields the lines that could be read, so the table is taken over before
  // the damage is dealt with.
  table_ = std::move(parsed.table);
  if (parsed.status != ParsedScores::Damaged) return;
  const std::string problem = file_->string() + ": " + parsed.problem;
  if (const auto aside = MoveAside(today)) {
    Report(problem + "; the file is kept as " + aside->string() +
           " and the scores that could be read go on");
    // Saved now, not with the next game that ranks: a run that ends
    // before one would leave the next with no table at all.
    std::string error;
    // With no entries nothing is written; the next Load finds the file missing and starts empty. A
    // failed write leaves writable_ true, so the next ranking game tries again.
    if (!table_.Entries().empty() &&
        !platform::WriteFileAtomically(*file_, FormatScores(table_), &error)) {
      Report(error);
    }
  } else {
    writable_ = false;
    Report(problem +
           "; it cannot be moved aside, so it is left alone and the best scores of "
           "this run will not be saved");
  }
}

std::optional<std::filesystem::path> BestScores::MoveAside(std::string_view today) const {
  const std::string base = file_->string() + ".corrupt-" + std::string(today);
  for (int n = 1; n <= kAsideNames; ++n) {
    const std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code error;
    // rename would replace an existing file, so a taken name is passed over: after
    // ".corrupt-<today>" come "-2", "-3" and so on up to "-100". A name that cannot be checked
    // counts as taken.
    if (std::filesystem::exists(aside, error) || error) continue;
    std::filesystem::rename(*file_, aside, error);
    if (error) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

std::optional<std::size_t> BestScores::Record(std::int32_t score, std::uint32_t rows,
                                              std::string date) {
  lastEntry_ = table_.Insert(ScoreEntry{score, rows, std::move(date)});
  // The place is returned even when nothing may be written, so the game still ranks for this run.
  if (!lastEntry_ || !Writable()) return lastEntry_;
  std::string error;
  if (!platform::WriteFileAtomically(*file_, FormatScores(table_), &error)) {
    Report(error + "; the best scores are kept until the game ends");
  }
  return lastEntry_;
}
