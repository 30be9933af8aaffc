// The text of the best-scores file: a header naming the format and its
// version, then one game per line, best first, easy to read by a person:
//
//   morvelan-scores 1
//   # score  rows  date
//   1520  42  2024-05-01
//
// Lines starting with '#' and blank lines are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scores/score_table.h"

inline constexpr int kScoreFileVersion = 1;

struct ParsedScores {
  enum Status {
    Good,     // every line read (an empty file counts as an empty table)
    Damaged,  // some line, or the header, could not be read
    Newer,    // a later version of the format: nothing was read
  };
  Status status = Good;
  // The lines that could be read, best first, at most ten.
  ScoreTable table;
  // For Damaged: the first line that could not be read and why.
  std::string problem;
};

// Never fails: what cannot be read is left out and reported.
ParsedScores ParseScores(std::string_view text);

std::string FormatScores(const ScoreTable& table);
