/*
 * Manages the replay folder by file names alone: ReplayFileName puts end time, score and rows into
 * a name, and ParseName takes day, score and rows out again without opening the file. Prune and
 * Find both work on List, whose sorted order lets one remove from the front and the other search
 * from the back. Save prunes only after its write succeeded, so a failed one removes nothing.
 */
#include "replay/replay_store.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/files/small_file.h"
#include "replay/replay_format.h"

namespace {

constexpr std::string_view kExtension = ".replay";

// "YYYY-MM-DD_HHMMSS_score-S_rows-R.replay" taken apart; false for any
// other name (the player's own files in the folder are left alone).
bool ParseName(std::string_view name, std::string* date, std::int32_t* score, std::uint32_t* rows) {
  // Leaves at least 18 characters before the extension, so the 17 of the stamp checked below are
  // there.
  if (name.size() < 18 + kExtension.size() || !name.ends_with(kExtension)) return false;
  name.remove_suffix(kExtension.size());
  *date = std::string(name.substr(0, 10));
  for (std::size_t i = 0; i < 17; ++i) {
    const char c = name[i];
    const bool dash = i == 4 || i == 7;
    if (dash ? c != '-' : i == 10 ? c != '_' : (c < '0' || c > '9')) return false;
  }
  std::string_view rest = name.substr(17);
  constexpr std::string_view kScore = "_score-";
  constexpr std::string_view kRows = "_rows-";
  // A name made twice in one second carries "-2", "-3" ... after the rows.
  if (!rest.starts_with(kScore)) return false;
  rest.remove_prefix(kScore.size());
  // Stops at the first character that is no digit, which leaves "_rows-" for the next step. A
  // leading minus is taken, and a number too large for the type is refused.
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), *score);
  if (error != std::errc()) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  if (!rest.starts_with(kRows)) return false;
  rest.remove_prefix(kRows.size());
  auto [end2, error2] = std::from_chars(rest.data(), rest.data() + rest.size(), *rows);
  if (error2 != std::errc()) return false;
  rest.remove_prefix(static_cast<std::size_t>(end2 - rest.data()));
  return rest.empty() || rest.starts_with('-');
}

}  // namespace

std::string ReplayFileName(std::string_view when, std::int32_t score, std::uint32_t rows) {
  // "YYYY-MM-DD HH:MM:SS" -> "YYYY-MM-DD_HHMMSS"
  std::string stamp(when.substr(0, 10));
  stamp += '_';
  // substr throws when it starts past the end, so a `when` shorter than 11 characters gives no
  // time digits instead. "23:45:01" becomes "234501".
  for (const char c : when.substr(std::min<std::size_t>(when.size(), 11))) {
    if (c >= '0' && c <= '9') stamp += c;
  }
  return stamp + "_score-" + std::to_string(score) + "_rows-" + std::to_string(rows) +
         std::string(kExtension);
}

std::vector<ReplayStore::Kept> ReplayStore::List() const {
  std::vector<Kept> kept;
  if (!folder_) return kept;
  std::error_code error;
  // With the error code a folder that is not there gives an empty list instead of an exception,
  // and an error on the way ends the list with what was found.
  for (std::filesystem::directory_iterator it(*folder_, error), end; !error && it != end;
       it.increment(error)) {
    Kept k;
    k.path = it->path();
    k.name = k.path.filename().string();
    if (ParseName(k.name, &k.date, &k.score, &k.rows)) kept.push_back(std::move(k));
  }
  // The names begin with the time: their order is the games' order.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.name < b.name; });
  return kept;
}

std::optional<std::filesystem::path> ReplayStore::Save(const Replay& replay,
                                                       const std::vector<ScoreEntry>& best,
                                                       int keep, std::string* error) {
  if (!folder_) {
    if (error) *error = "no folder for replays";
    return std::nullopt;
  }
  std::string name = ReplayFileName(replay.when, replay.score, replay.rows);
  std::filesystem::path file = *folder_ / name;
  std::error_code exists;
  // The number goes in before the extension, where ParseName accepts it, so such a file is still
  // listed.
  for (int n = 2; std::filesystem::exists(file, exists) && n < 100; ++n) {
    file = *folder_ / (name.substr(0, name.size() - kExtension.size()) + "-" + std::to_string(n) +
                       std::string(kExtension));
  }
  if (!platform::WriteFileAtomically(file, WriteReplay(replay), error)) return std::nullopt;
  Prune(best, keep);
  return file;
}

// Replays that match an entry by day, score and rows are left out of the count, so they take none
// of the `keep` places.
void ReplayStore::Prune(const std::vector<ScoreEntry>& best, int keep) const {
  std::vector<Kept> others;
  for (Kept& k : List()) {
    const bool ranked = std::any_of(best.begin(), best.end(), [&](const ScoreEntry& e) {
      return e.date == k.date && e.score == k.score && e.rows == k.rows;
    });
    if (!ranked) others.push_back(std::move(k));
  }
  // A negative `keep` counts as 0; cast as it is, it would become a huge limit.
  const std::size_t limit = static_cast<std::size_t>(std::max(keep, 0));
  // Adding to `i` avoids an unsigned subtraction below zero: 53 others with a limit of 50 lose the
  // first 3, and 20 others lose none.
  for (std::size_t i = 0; i + limit < others.size(); ++i) {
    std::error_code ignored;  // one that cannot go now goes with a later game
    std::filesystem::remove(others[i].path, ignored);
  }
}

std::optional<std::filesystem::path> ReplayStore::Find(const ScoreEntry& entry) const {
  const std::vector<Kept> kept = List();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->date == entry.date && it->score == entry.score && it->rows == entry.rows) {
      return it->path;
    }
  }
  return std::nullopt;
}
