// The best scores against the files a player may have: missing, empty,
// damaged in every way, from a newer game, in a folder that refuses
// writing. Real files in a private temporary folder.
#include "scores/best_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "plain_user.h"
#include "scores/score_file.h"
#include "temp_folder.h"
#include "two_processes.h"

namespace {

namespace fs = std::filesystem;
using files_test::PlainUserPermissions;
using paths_test::ReadBytes;
using paths_test::TempFolder;

// A fixed day keeps the names of files moved aside predictable.
constexpr const char* kToday = "2024-06-01";
constexpr const char* kHeader = "morvelan-scores 1\n";

// Builds a file with its lowest score first: Lines(12) runs from 10 to 120, so a reader that
// stopped after ten lines would lose the two best.
std::string Lines(int count) {
  std::string text = kHeader;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(i * 10) + " " + std::to_string(i) + " 2024-01-01\n";
  return text;
}

// One file as found at start and what Load should make of it. Kept scores and moving aside are
// independent: a damaged file may still yield its good lines.
struct FileCase {
  const char* name;
  std::optional<std::string> contents;  // none: no file
  std::size_t kept;                     // scores read
  bool movedAside;
  bool writable;
  bool reported;
};
// googletest calls this to print a parameter, so a failure shows the case's name instead of the
// raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class ScoresFile : public ::testing::TestWithParam<FileCase> {
 protected:
  // In the "Missing" case the folder does not exist either, so the first save has to create it.
  fs::path File() const { return folder.Path() / "morvelan" / "scores"; }
  fs::path Aside() const { return File().string() + ".corrupt-" + kToday; }

  TempFolder folder;
  std::ostringstream log;
};

TEST_P(ScoresFile, LoadsAndRecords) {
  const FileCase& c = GetParam();
  if (c.contents) folder.Write("morvelan/scores", *c.contents);

  BestScores scores(File(), log);
  scores.Load(kToday);
  EXPECT_EQ(scores.Table().Entries().size(), c.kept);
  EXPECT_EQ(fs::exists(Aside()), c.movedAside);
  // Cases that expect a file moved aside have contents, so the dereference below is valid.
  if (c.movedAside) {
    EXPECT_EQ(ReadBytes(Aside()), *c.contents) << "the bad file's bytes stay for the player";
  }
  EXPECT_EQ(scores.Writable(), c.writable);
  EXPECT_EQ(!log.str().empty(), c.reported) << log.str();
  if (c.reported) {
    EXPECT_NE(log.str().find("morvelan: "), std::string::npos);
  }

  // A finished game: it enters (all tables here have room or low scores)
  // and, where the file may be written, the file holds it at once.
  ASSERT_TRUE(scores.Record(1000000, 77, kToday).has_value());
  // 1000000 beats the scores in all the cases, so the new game takes place 0, the top.
  EXPECT_EQ(scores.LastEntry(), 0u);
  // The saved file is parsed again and must match the table in memory, not merely exist.
  if (c.writable) {
    const ParsedScores saved = ParseScores(ReadBytes(File()));
    EXPECT_EQ(saved.status, ParsedScores::Good);
    EXPECT_EQ(saved.table.Entries(), scores.Table().Entries());
  } else if (c.contents) {
    EXPECT_EQ(ReadBytes(File()), *c.contents) << "left alone";
  }
}

// The limits are tested just past their edge: 2147483648 is one more than a signed 32-bit score
// holds, and 4294967296 would wrap to 0 in 32 bits. "Truncated" keeps 50 but loses 40, whose date
// is cut short. "NoHeader" keeps its line and is still moved aside. Too many lines are not damage,
// so that file is neither moved nor reported. The newer version is neither moved nor written,
// which leaves it whole for the game that made it.
INSTANTIATE_TEST_SUITE_P(
    Files, ScoresFile,
    ::testing::Values(
        FileCase{"Missing", std::nullopt, 0, false, true, false},
        FileCase{"Empty", "", 0, false, true, false},
        FileCase{"Good",
                 std::string(kHeader) + "# a comment\n\n30 3 2024-01-01\r\n50 5 2024-01-02\n", 2,
                 false, true, false},
        FileCase{"Truncated", std::string(kHeader) + "50 5 2024-01-02\n40 4 20", 1, true, true,
                 true},
        FileCase{"TruncatedHeader", "morvel", 0, true, true, true},
        FileCase{"Garbage",
                 std::string("\x7f"
                             "ELF\0\x01\x02\xff\xfe\n\n\x80",
                             12),
                 0, true, true, true},
        FileCase{"NoHeader", "50 5 2024-01-02\n", 1, true, true, true},
        FileCase{"TooManyLines", Lines(12), 10, false, true, false},
        FileCase{"ScorePast32Bits",
                 std::string(kHeader) + "4294967296 3 2024-01-01\n50 1 2024-01-02\n", 1, true, true,
                 true},
        FileCase{"ScorePastInt32", std::string(kHeader) + "2147483648 3 2024-01-01\n", 0, true,
                 true, true},
        FileCase{"NegativeScore", std::string(kHeader) + "-5 3 2024-01-01\n", 0, true, true, true},
        FileCase{"RowsPast32Bits", std::string(kHeader) + "5 4294967296 2024-01-01\n", 0, true,
                 true, true},
        FileCase{"BadDate", std::string(kHeader) + "5 3 2024-13-01\n7 1 yesterday\n", 0, true, true,
                 true},
        FileCase{"NewerVersion", "morvelan-scores 2\n50 5 2024-01-02 extra\n", 0, false, false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BestScores, TooManyLinesKeepTheBestTen) {
  TempFolder folder;
  folder.Write("scores", Lines(12));
  std::ostringstream log;
  BestScores scores(folder.Path() / "scores", log);
  scores.Load(kToday);
  ASSERT_EQ(scores.Table().Entries().size(), 10u);
  // Of the scores 10 to 120, the ten best are 120 down to 30; 20 and 10 fall out.
  EXPECT_EQ(scores.Table().Entries().front().score, 120);
  EXPECT_EQ(scores.Table().Entries().back().score, 30);
}

TEST(BestScores, SecondBadFileGetsItsOwnName) {
  TempFolder folder;
  const fs::path file = folder.Path() / "scores";
  std::ostringstream log;
  // Both files go bad on the same day, so the plain dated name is already taken for the second,
  // which gets "-2" instead of replacing the first.
  for (const char* bytes : {"first bad", "second bad"}) {
    folder.Write("scores", bytes);
    BestScores(file, log).Load(kToday);
  }
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-" + kToday), "first bad");
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-" + kToday + "-2"), "second bad");
}

TEST(BestScores, ScoresReadFromABadFileAreSavedAtOnce) {
  TempFolder folder;
  const fs::path file = folder.Path() / "scores";
  folder.Write("scores", std::string(kHeader) + "50 5 2024-01-02\n40 4 20");
  std::ostringstream log;
  // Load alone must write the one good line back after moving the bad file away. Otherwise the
  // path would be empty until a game ended, and the next run would start without the 50.
  BestScores(file, log).Load(kToday);  // and no game is played

  BestScores next(file, log);
  next.Load(kToday);
  ASSERT_EQ(next.Table().Entries().size(), 1u) << "the next run still has them";
  EXPECT_EQ(next.Table().Entries().front().score, 50);
  EXPECT_FALSE(fs::exists(file.string() + ".corrupt-" + kToday + "-2")) << "a good file now";
}

TEST(BestScores, ReadOnlyFolderKeepsTheOldFile) {
  TempFolder folder;
  const std::string old = std::string(kHeader) + "50 5 2024-01-02\n";
  folder.Write("morvelan/scores", old);
  files_test::OpenToEveryone(folder.Path(), folder.Path() / "morvelan");
  std::ostringstream log;
  {
    // The restricted rights last for this block; the checks after it run without them.
    PlainUserPermissions plain;
    BestScores scores(folder.Path() / "morvelan" / "scores", log);
    scores.Load(kToday);
    // The game still enters the table in memory at place 0, above the 50, although the save fails.
    EXPECT_EQ(scores.Record(90, 9, kToday), 0u);
    EXPECT_EQ(scores.Table().Entries().size(), 2u);
  }
  EXPECT_NE(log.str().find("cannot write"), std::string::npos) << log.str();
  EXPECT_EQ(ReadBytes(folder.Path() / "morvelan" / "scores"), old);
  // The folder must hold a single entry, the old file. The empty braces make the end iterator.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "morvelan"), {}), 1)
      << "no temporary file left behind";
}

TEST(BestScores, UnmovableBadFileIsLeftAlone) {
  TempFolder folder;
  folder.Write("morvelan/scores", "garbage");
  files_test::OpenToEveryone(folder.Path(), folder.Path() / "morvelan");
  std::ostringstream log;
  {
    PlainUserPermissions plain;
    BestScores scores(folder.Path() / "morvelan" / "scores", log);
    scores.Load(kToday);
    // Since the bad file could not be moved, a save would overwrite the player's bytes. Writing is
    // therefore switched off, and the game recorded below must not reach the file.
    EXPECT_FALSE(scores.Writable());
    scores.Record(90, 9, kToday);
  }
  EXPECT_NE(log.str().find("cannot be moved aside"), std::string::npos) << log.str();
  EXPECT_EQ(ReadBytes(folder.Path() / "morvelan" / "scores"), "garbage");
}

TEST(BestScores, WithoutAFileScoresStayInMemory) {
  std::ostringstream log;
  BestScores scores(std::nullopt, log);
  scores.Load(kToday);
  // Even a score of 0 enters a table with room. Having no path at all is a normal state and is not
  // reported.
  EXPECT_EQ(scores.Record(0, 0, kToday), 0u);
  EXPECT_EQ(scores.Table().Entries().size(), 1u);
  EXPECT_TRUE(log.str().empty());
}

TEST(BestScores, FolderIsMadeOnTheFirstGame) {
  TempFolder folder;
  const fs::path file = folder.Path() / "share" / "morvelan" / "scores";
  std::ostringstream log;
  BestScores scores(file, log);
  scores.Load(kToday);
  scores.Record(12, 3, kToday);
  // The exact bytes fix the written layout: the header, a comment naming the columns, then fields
  // two spaces apart.
  EXPECT_EQ(ReadBytes(file), std::string(kHeader) + "# score  rows  date\n12  3  " + kToday + "\n");
  // Masking with perms::all leaves the nine access bits, of which just the owner's three may be
  // set.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Two copies of the game with the same home, each with a game to enter
// into the table it read at start: the file ends with both games, and with
// the one a third entered meanwhile. Real processes, the lock between them.
TEST(BestScores, TwoGamesAtOnceKeepEveryEntry) {
  TempFolder folder;
  const fs::path file = folder.Path() / "morvelan" / "scores";
  folder.Write("morvelan/scores", std::string(kHeader) + "50 5 2024-01-02\n");
  // Children signal on `loaded` once they have read the table, and the parent releases them
  // through `record`. That forces the overlap instead of leaving it to timing.
  files_test::Gate loaded, record;
  const auto game = [&](std::int32_t score) {
    // `score` is captured by value because it is a parameter of the outer lambda and is gone by
    // the time the child runs. The exit code tells the outcomes apart: 0 for a clean save, 1 for
    // trouble or a logged message, 2 if the gate was not opened.
    return [&, score] {
      std::ostringstream log;
      BestScores scores(file, log);
      scores.Load(kToday);
      loaded.Go();
      if (!record.Wait()) return 2;
      scores.Record(score, 1, kToday);
      return scores.SaveTrouble().empty() && log.str().empty() ? 0 : 1;
    };
  };
  files_test::Child first(game(300));
  files_test::Child second(game(200));
  // Two waits, one for each child: past this line both hold a table with just the 50.
  ASSERT_TRUE(loaded.Wait() && loaded.Wait());
  {
    std::ostringstream log;
    BestScores outside(file, log);
    outside.Load(kToday);
    // The 100 reaches the file after both children have read it. A child that wrote back its own
    // table would erase it.
    outside.Record(100, 1, kToday);
  }
  record.Go(2);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  const ParsedScores saved = ParseScores(ReadBytes(file));
  ASSERT_EQ(saved.status, ParsedScores::Good);
  std::vector<std::int32_t> scores;
  for (const ScoreEntry& entry : saved.table.Entries()) scores.push_back(entry.score);
  // 300 and 200 come from the children, 100 from the game between them and 50 from the start,
  // whichever child saved first.
  EXPECT_EQ(scores, (std::vector<std::int32_t>{300, 200, 100, 50}));

  // Each shows what the file holds after its game, its own entry marked.
  std::ostringstream log;
  BestScores late(file, log);
  late.Load(kToday);
  // 250 goes between 300 and 200, so its place is 1, and the four saved entries become five.
  EXPECT_EQ(late.Record(250, 2, kToday), 1u);
  EXPECT_EQ(late.Table().Entries().size(), 5u);
}

// A run whose save failed (a folder that refused writing for a while)
// saves that game with the next one, and says so on the screen until
// then; what another copy saved between them stays.
TEST(BestScores, AGameNotSavedGoesWithTheNext) {
  TempFolder folder;
  const fs::path file = folder.Write("morvelan/scores", std::string(kHeader) + "50 5 2024-01-02\n");
  std::ostringstream log;
  BestScores scores(file, log);
  scores.Load(kToday);
  EXPECT_TRUE(scores.SaveTrouble().empty());
  files_test::OpenToEveryone(folder.Path(), file.parent_path());
  {
    PlainUserPermissions plain;
    EXPECT_EQ(scores.Record(40, 4, kToday), 1u);
  }
  EXPECT_EQ(scores.SaveTrouble(), "NOT SAVED: PERMISSION DENIED");
  // Gives the owner write access again, so the saves below can succeed.
  fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add);
  {
    BestScores other(file, log);
    other.Load(kToday);
    other.Record(70, 7, kToday);
  }
  // The file now holds 70 and 50, while this run still carries the unsaved 40. Merged with the new
  // game that makes 70, 50, 40, 30, so the 30 lands at place 3, counted in the merged table and
  // not in the old one.
  EXPECT_EQ(scores.Record(30, 3, kToday), 3u);
  EXPECT_TRUE(scores.SaveTrouble().empty());
  const ParsedScores parsed = ParseScores(ReadBytes(file));
  std::vector<std::int32_t> saved;
  for (const ScoreEntry& entry : parsed.table.Entries()) saved.push_back(entry.score);
  EXPECT_EQ(saved, (std::vector<std::int32_t>{70, 50, 40, 30}));
}

// A scores file that is a link to one kept elsewhere: the game's entry
// goes into that one, and the link stays.
TEST(BestScores, ALinkedFileGetsTheEntry) {
  TempFolder folder;
  const fs::path target =
      folder.Write("elsewhere/my-scores", std::string(kHeader) + "50 5 2024-01-02\n");
  const fs::path file = folder.Path() / "morvelan" / "scores";
  fs::create_directories(file.parent_path());
  fs::create_symlink(target, file);
  std::ostringstream log;
  BestScores scores(file, log);
  scores.Load(kToday);
  scores.Record(90, 9, kToday);
  // Renaming a new file over the given path would replace the link by a plain file and leave the
  // target without the entry.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ParseScores(ReadBytes(target)).table.Entries().size(), 2u);
  EXPECT_TRUE(log.str().empty()) << log.str();
}

TEST(BestScores, LocalDateIsYearMonthDay) {
  const std::string date = LocalDate(std::time(nullptr));
  // The day depends on when the test runs, so just the shape is checked: ten characters with
  // dashes after year and month.
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
}

}  // namespace
