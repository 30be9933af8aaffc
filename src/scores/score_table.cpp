/*
 * Puts a game into the sorted list by a linear search and drops whatever falls off the end.
 */
#include "scores/score_table.h"

#include <algorithm>

std::optional<std::size_t> ScoreTable::Insert(ScoreEntry entry) {
  const auto place = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const ScoreEntry& kept) { return kept.score < entry.score; });
  // Computed before the insertion, which invalidates the iterator.
  const auto index = static_cast<std::size_t>(place - entries_.begin());
  if (index >= kMaxEntries) return std::nullopt;
  entries_.insert(place, std::move(entry));
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
  return index;
}
