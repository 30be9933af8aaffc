#include "scores/best_scores.h"

#include <system_error>

#include "platform/files/small_file.h"
#include "scores/score_file.h"

namespace {

// Enough names for one bad file a day for as long as anyone plays.
constexpr int kAsideNames = 100;

constexpr std::string_view kNotSaved = "the best scores of this run will not be saved";

// The screen's font has capitals only.
std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string LocalDate(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return "1970-01-01";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

BestScores::BestScores(std::optional<std::filesystem::path> file, std::ostream& log)
    : file_(std::move(file), kMaxFileBytes, log) {}

void BestScores::Load(std::string_view today) {
  table_ = ScoreTable();
  lastEntry_.reset();
  pending_.clear();
  trouble_.clear();
  if (!file_.Path()) {
    trouble_ = "NOT SAVED: NO HOME FOLDER";
    return;
  }
  const std::optional<std::string> text = file_.Read(kNotSaved);
  if (!text) {
    if (!file_.Writable()) trouble_ = "NOT SAVED: THE FILE CANNOT BE READ";
    return;
  }
  ParsedScores parsed = ParseScores(*text);
  if (parsed.status == ParsedScores::Good) {
    table_ = std::move(parsed.table);
    return;
  }
  if (parsed.status == ParsedScores::Newer) {
    Refuse(parsed);
    return;
  }
  table_ = std::move(parsed.table);
  // A bad file is set right under the lock: another copy of the game may
  // be doing the same, or have done it already.
  std::string error;
  bool merged = false;
  const auto setRight = [&](std::string_view now) {
    std::optional<std::string> text = Merged(now, today);
    merged = text.has_value();
    return text;
  };
  const PlayerFile::Saved saved = file_.Update(setRight, &error);
  if (saved == PlayerFile::Saved::kUnreadable) RefuseUnreadable(error);
  if (saved == PlayerFile::Saved::kFailed) {
    trouble_ = "NOT SAVED: " + Capitals(platform::ErrorReason(error));
    file_.Report(error);
    // Moved aside but not written again: the scores read go with the next
    // save, or only the bad file would still hold them.
    if (merged) pending_ = table_.Entries();
  }
}

void BestScores::Refuse(const ParsedScores& parsed) {
  file_.Refuse();
  if (parsed.status == ParsedScores::Newer) {
    trouble_ = "NOT SAVED: FILE OF A NEWER MORVELAN";
    file_.ReportOnFile(
        "written by a newer Morvelan; left alone, the best scores of this run will not be "
        "saved");
  } else {
    trouble_ = "NOT SAVED: THE FILE IS DAMAGED";
    file_.ReportOnFile(parsed.problem +
                       "; it cannot be moved aside, so it is left alone and the best scores of "
                       "this run will not be saved");
  }
}

void BestScores::RefuseUnreadable(const std::string& error) {
  file_.Refuse();
  trouble_ = "NOT SAVED: THE FILE CANNOT BE READ";
  file_.Report(error + "; " + std::string(kNotSaved));
}

std::optional<std::string> BestScores::Merged(std::string_view now, std::string_view today) {
  ParsedScores parsed = ParseScores(now);
  if (parsed.status == ParsedScores::Newer) {
    Refuse(parsed);
    return std::nullopt;
  }
  if (parsed.status == ParsedScores::Damaged) {
    const auto aside = MoveAside(today);
    if (!aside) {
      Refuse(parsed);
      return std::nullopt;
    }
    file_.ReportOnFile(parsed.problem + "; the file is kept as " + aside->string() +
                       " and the scores that could be read go on");
  }
  table_ = std::move(parsed.table);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const std::optional<std::size_t> place = table_.Insert(pending_[i]);
    if (i + 1 == pending_.size()) lastEntry_ = place;
  }
  // Saved now, not with the next game that ranks: a run that ends before
  // one would leave the next with no table at all.
  if (parsed.status == ParsedScores::Good && pending_.empty()) return std::nullopt;
  return FormatScores(table_);
}

std::optional<std::filesystem::path> BestScores::MoveAside(std::string_view today) const {
  const std::filesystem::path& file = *file_.Path();
  const std::string base = file.string() + ".corrupt-" + std::string(today);
  for (int n = 1; n <= kAsideNames; ++n) {
    const std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code error;
    if (std::filesystem::exists(aside, error) || error) continue;
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

std::optional<std::size_t> BestScores::Record(std::int32_t score, std::uint32_t rows,
                                              std::string date) {
  ScoreEntry entry{score, rows, date};
  if (!Writable()) {
    lastEntry_ = table_.Insert(std::move(entry));
    return lastEntry_;
  }
  // What another copy of the game saved since this one read the file is
  // merged in, not written over; this run's entries that did not reach the
  // file yet go with it.
  pending_.push_back(entry);
  const ScoreTable before = table_;
  bool merged = false;
  std::string error;
  const PlayerFile::Saved saved = file_.Update(
      [&](std::string_view now) {
        std::optional<std::string> text = Merged(now, date);
        merged = text.has_value();
        return text;
      },
      &error);
  if (saved == PlayerFile::Saved::kUnreadable) RefuseUnreadable(error);
  // A file that cannot be read is not a failed write: it is left alone.
  const bool written = saved != PlayerFile::Saved::kFailed;
  if (written && merged) {
    pending_.clear();
    trouble_.clear();
    return lastEntry_;
  }
  if (!merged) {
    // The file was not taken: the entry goes into the table this run knows.
    table_ = before;
    lastEntry_ = table_.Insert(std::move(entry));
  }
  if (!written) {
    trouble_ = "NOT SAVED: " + Capitals(platform::ErrorReason(error));
    file_.Report(error + "; the best scores are kept until the game ends");
  }
  return lastEntry_;
}
