/*
 * Saves small replays into a temporary folder and checks the file names, which files survive the
 * pruning, and how a score entry leads back to its replay. Save gets the current best scores and a
 * limit with each game, and Find later matches an entry by score, rows and day.
 */
#include "replay/replay_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_format.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

Replay Game(const char* when, std::int32_t score, std::uint32_t rows) {
  Replay r;
  r.when = when;
  r.score = score;
  r.rows = rows;
  // One frame is needed, because ReadReplay refuses a replay without any as damaged.
  r.ticks = {{ReplayTick::Frame, {1000, 1000000}, {}}};
  return r;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplayStore, NamesAReplayByItsEndAndScore) {
  EXPECT_EQ(ReplayFileName("2027-01-02 23:45:01", 115, 31),
            "2027-01-02_234501_score-115_rows-31.replay");
}

TEST(ReplayStore, KeepsTheBestScoresReplaysAndTheNewestOthers) {
  paths_test::TempFolder folder;
  ReplayStore store(folder.Path() / "replays");
  const std::vector<ScoreEntry> best = {{90, 20, "2027-01-01"}};
  std::string error;
  // The best game first: the oldest, but kept.
  ASSERT_TRUE(store.Save(Game("2027-01-01 10:00:00", 90, 20), best, 2, &error)) << error;
  for (const char* when : {"2027-01-02 10:00:00", "2027-01-02 11:00:00", "2027-01-02 12:00:00"}) {
    // The limit counts replays outside the best scores. With 2, saving the 12:00 game drops the
    // one from 10:00, while the older 90-point game stays.
    ASSERT_TRUE(store.Save(Game(when, 5, 1), best, 2, &error)) << error;
  }
  // Twice in one second: a name of its own.
  ASSERT_TRUE(store.Save(Game("2027-01-02 12:00:00", 5, 1), best, 3, &error)) << error;
  folder.Write("replays/notes.txt", "mine");
  // With the limit at 3, the 11:00 game and both 12:00 games fit. The "-2" name sorts first of the
  // two because '-' comes before '.'.
  EXPECT_EQ(Names(folder.Path() / "replays"),
            (std::vector<std::string>{"2027-01-01_100000_score-90_rows-20.replay",
                                      "2027-01-02_110000_score-5_rows-1.replay",
                                      "2027-01-02_120000_score-5_rows-1-2.replay",
                                      "2027-01-02_120000_score-5_rows-1.replay", "notes.txt"}));

  const auto found = store.Find(best[0]);
  ASSERT_TRUE(found);
  const ReplayRead read = ReadReplay(paths_test::ReadBytes(*found));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->score, 90);
  // One row more or one day later is another game, even with the same score.
  EXPECT_FALSE(store.Find({90, 21, "2027-01-01"}));
  EXPECT_FALSE(store.Find({90, 20, "2027-01-02"}));
}

TEST(ReplayStore, WithoutAFolderNothingIsKept) {
  ReplayStore store(std::nullopt);
  std::string error;
  EXPECT_FALSE(store.Save(Game("2027-01-02 10:00:00", 1, 1), {}, 5, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(store.Find({1, 1, "2027-01-02"}));
}

}  // namespace
