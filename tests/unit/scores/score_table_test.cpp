// Which games enter the table and where, and the text of the file.
#include "scores/score_table.h"

#include <gtest/gtest.h>

#include "scores/score_file.h"

namespace {

// Inserts scores one by one and checks the place each gets, then formats a table as text and
// parses it back to an equal one.
ScoreTable TableOf(std::initializer_list<std::int32_t> scores) {
  ScoreTable table;
  for (std::int32_t score : scores) table.Insert(ScoreEntry{score, 0, "2024-01-01"});
  return table;
}

TEST(ScoreTable, TheTenthIsTheBar) {
  ScoreTable table;
  EXPECT_EQ(table.Insert({0, 0, "2024-01-01"}), 0u) << "a 0 enters while there is room";
  table = TableOf({50, 40, 30, 30, 20, 10, 9, 8, 7, 6});
  // 35 goes behind 50 and 40, so its index is 2, and the 6 falls out.
  EXPECT_EQ(table.Insert({35, 3, "2024-02-02"}), 2u);
  ASSERT_EQ(table.Entries().size(), 10u);
  EXPECT_EQ(table.Entries().back().score, 7) << "the old tenth is gone";
  // The table now starts 50, 40, 35, 30, 30, so this one lands at index 5 and pushes out the 7,
  // leaving 8 as the bar.
  EXPECT_EQ(table.Insert({30, 1, "2024-02-03"}), 5u) << "after the two older 30s";
  EXPECT_EQ(table.Insert({8, 1, "2024-02-04"}), std::nullopt) << "equal to the tenth: no place";
  EXPECT_EQ(table.Insert({0, 1, "2024-02-04"}), std::nullopt);
  EXPECT_EQ(table.Entries().back().score, 8);
}

TEST(ScoreFile, TextReadsBack) {
  ScoreTable table;
  table.Insert({1520, 42, "2024-05-01"});
  // The largest values of a signed and an unsigned 32-bit number must survive the text.
  table.Insert({2147483647, 4294967295u, "1999-12-31"});
  table.Insert({0, 0, "2024-05-02"});
  const std::string text = FormatScores(table);
  EXPECT_EQ(text,
            "morvelan-scores 1\n"
            "# score  rows  date\n"
            "2147483647  4294967295  1999-12-31\n"
            "1520  42  2024-05-01\n"
            "0  0  2024-05-02\n");
  const ParsedScores parsed = ParseScores(text);
  EXPECT_EQ(parsed.status, ParsedScores::Good);
  EXPECT_EQ(parsed.table.Entries(), table.Entries());
}

}  // namespace
