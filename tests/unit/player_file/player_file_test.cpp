// One of the player's files on real files: what is read, what is told to
// the player, and what the change under the lock sees.
#include "player_file/player_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using paths_test::ReadBytes;
using paths_test::TempFolder;

TEST(PlayerFile, ReadsOrTellsThePlayerWhyNotAndRefuses) {
  TempFolder folder;
  const fs::path path = folder.Path() / "settings.ini";
  std::ostringstream log;
  PlayerFile file(path, 64, log);
  // A missing file is no error: nothing is read, nothing is logged, and writing stays allowed so
  // that the file can be created.
  EXPECT_FALSE(file.Read("the defaults are used"));
  EXPECT_TRUE(file.Writable()) << "a first run";
  EXPECT_EQ(log.str(), "");

  // A folder at the file's own path is something that exists but cannot be read. Refusing to write
  // then protects what is there.
  fs::create_directory(path);
  EXPECT_FALSE(file.Read("the defaults are used"));
  EXPECT_FALSE(file.Writable());
  EXPECT_EQ(log.str(),
            "morvelan: " + path.string() + ": not a regular file; the defaults are used\n");

  // Read anew: a file that can be read again is no longer refused.
  fs::remove(path);
  folder.Write("settings.ini", "[sound]\n");
  EXPECT_EQ(file.Read("unused"), "[sound]\n");
  EXPECT_TRUE(file.Writable());
  log.str("");
  file.ReportOnFile("line 1: odd");
  file.Report("plain");
  EXPECT_EQ(log.str(), "morvelan: " + path.string() + ": line 1: odd\nmorvelan: plain\n");

  PlayerFile none(std::nullopt, 64, log);
  EXPECT_FALSE(none.Read("unused"));
  EXPECT_FALSE(none.Writable());
}

TEST(PlayerFile, UpdateChangesTheFileAsItIsNow) {
  TempFolder folder;
  const fs::path path = folder.Path() / "deeper" / "scores";
  std::ostringstream log;
  const PlayerFile file(path, 64, log);
  std::string seen = "not asked", error;
  // Keeps what Update passes in, so the tests can tell which contents the change was given and
  // whether it was called at all.
  const auto append = [&](std::string_view now) -> std::optional<std::string> {
    seen = now;
    return std::string(now) + "+";
  };
  // Neither the file nor its folder "deeper" exists yet: the change gets empty text, and Update
  // makes the folder on the way.
  EXPECT_EQ(file.Update(append, &error), PlayerFile::Saved::kDone) << error;
  EXPECT_EQ(seen, "") << "missing";
  folder.Write("deeper/scores", "another copy's");
  EXPECT_EQ(file.Update(append, &error), PlayerFile::Saved::kDone) << error;
  EXPECT_EQ(seen, "another copy's");
  EXPECT_EQ(ReadBytes(path), "another copy's+");
  // Returning no text means there is nothing to change; that counts as done and leaves the bytes
  // as they were.
  EXPECT_EQ(file.Update([](std::string_view) { return std::nullopt; }, &error),
            PlayerFile::Saved::kDone);
  EXPECT_EQ(ReadBytes(path), "another copy's+");

  fs::remove(path);
  fs::create_directory(path);
  // Reset so that an unchanged value proves the change was not called on an unreadable file.
  seen = "not asked";
  EXPECT_EQ(file.Update(append, &error), PlayerFile::Saved::kUnreadable);
  EXPECT_EQ(seen, "not asked");
  EXPECT_EQ(error, path.string() + ": not a regular file");
  EXPECT_TRUE(fs::is_directory(path));

  // A file where its folder should be: no lock, no write.
  folder.Write("plain", "x");
  const PlayerFile blocked(folder.Path() / "plain" / "scores", 64, log);
  EXPECT_EQ(blocked.Update(append, &error), PlayerFile::Saved::kFailed);
  EXPECT_EQ(seen, "not asked");
  EXPECT_EQ(error.rfind("cannot make the folder", 0), 0u) << error;
  EXPECT_EQ(log.str(), "") << "the caller words the message";
}

}  // namespace
