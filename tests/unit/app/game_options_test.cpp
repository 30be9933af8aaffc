// What the player is told when their files have nowhere to go.
#include "app/game_options.h"

#include <gtest/gtest.h>

namespace {

// Checks the note's text with all three files placed, with none, and with just the scores missing.
TEST(UnkeptFilesNote, NamesWhatIsNotKept) {
  GameOptions all;
  all.settingsFile = "/home/a/.config/morvelan/settings.ini";
  all.scoresFile = "/home/a/.local/share/morvelan/scores";
  all.windowFile = "/home/a/.local/state/morvelan/window.ini";
  EXPECT_EQ(UnkeptFilesNote(all), "");

  const GameOptions none;
  EXPECT_EQ(UnkeptFilesNote(none),
            "no home folder (HOME, or the XDG folder of each, as an absolute path): the settings, "
            "best scores and window's place of this run will not be kept");
  GameOptions scoresOnly = all;
  scoresOnly.scoresFile.reset();
  // The colon before the words shows that the scores open the list: had the settings been named
  // too, they would stand there instead.
  EXPECT_NE(UnkeptFilesNote(scoresOnly).find(": the best scores of this run"), std::string::npos);
}

}  // namespace
