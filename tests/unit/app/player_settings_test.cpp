// The settings file as the frame keeps it: what a start reports, and when
// a change is written.
#include "app/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "flow/key_actions.h"
#include "plain_user.h"
#include "platform/input/dik_codes.h"
#include "temp_folder.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// Keeps a settings file in a temporary folder and checks what Load reports to the log and what
// Change leaves on disk. A test writes the file, loads it, alters a copy of Current and hands that
// to Change. The log is declared before the settings because they write to it from construction
// on.
class PlayerSettingsTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder.Path() / "settings.ini"; }

  paths_test::TempFolder folder;
  std::ostringstream log;
  PlayerSettings settings{log};
};

TEST_F(PlayerSettingsTest, ProblemsNameFileAndLine) {
  folder.Write("settings.ini", "[keys]\nleft = Lefty\nright = D\n[sound]\nmusic = 300\n");
  settings.Load(File());
  EXPECT_EQ(log.str(), "morvelan: " + File().string() +
                           ": line 2: \"Lefty\" is no key for left; the default Left is used\n"
                           "morvelan: " +
                           File().string() +
                           ": line 5: \"300\" is no volume for music (0 to 100); 100 is used\n");
  EXPECT_EQ(settings.Current().keys[KeyMoveLeft], platform::DIK_LEFT);
  EXPECT_EQ(settings.Current().keys[KeyMoveRight], platform::DIK_D);
}

TEST_F(PlayerSettingsTest, OnlyAChangeWrites) {
  const std::string mine = "# mine\n[keys]\nright = D\n";
  folder.Write("settings.ini", mine);
  settings.Load(File());
  EXPECT_FALSE(settings.Change(settings.Current())) << "the same settings are no change";
  EXPECT_EQ(paths_test::ReadBytes(File()), mine);
  Settings louder = settings.Current();
  louder.effectsVolume = 40;
  EXPECT_TRUE(settings.Change(louder));
  // Only the value that changed is added, in a new section at the end; the player's comment and
  // key stay as they were.
  EXPECT_EQ(paths_test::ReadBytes(File()), mine + "\n[sound]\neffects = 40\n");
  EXPECT_TRUE(log.str().empty()) << log.str();
}

TEST_F(PlayerSettingsTest, UnreadableFileIsNeverWritten) {
  // One byte over the limit is enough for the file to be refused.
  folder.Write("settings.ini", std::string(PlayerSettings::kMaxFileBytes + 1, ';'));
  settings.Load(File());
  EXPECT_NE(log.str().find("the default settings are used and not saved"), std::string::npos);
  Settings quiet = settings.Current();
  quiet.musicMuted = true;
  // True says that the change was taken, not that it was saved.
  EXPECT_TRUE(settings.Change(quiet));
  EXPECT_TRUE(settings.Current().musicMuted) << "the change holds for the run";
  EXPECT_EQ(fs::file_size(File()), PlayerSettings::kMaxFileBytes + 1);
}

TEST_F(PlayerSettingsTest, FailedWriteIsReported) {
  files_test::OpenToEveryone(folder.Path(), folder.Path());
  // Declared outside the block because it is compared after the permissions are back.
  Settings quiet;
  {
    files_test::PlainUserPermissions plain;
    settings.Load(File());
    quiet = settings.Current();
    quiet.musicVolume = 0;
    EXPECT_TRUE(settings.Change(quiet));
  }
  EXPECT_NE(log.str().find("the change holds until the game ends"), std::string::npos);
  EXPECT_EQ(settings.Current(), quiet);
  EXPECT_FALSE(fs::exists(File()));
}

// Two copies of the game with one settings file: a change made in one
// stays when the other writes a change of its own, and the player's own
// edit of the file meanwhile too.
TEST_F(PlayerSettingsTest, TwoCopiesDoNotUndoEachOther) {
  folder.Write("settings.ini", "[sound]\nmusic = 80\n");
  PlayerSettings other{log};
  settings.Load(File());
  other.Load(File());

  Settings quiet = settings.Current();
  quiet.musicMuted = true;
  ASSERT_TRUE(settings.Change(quiet));
  std::string text = paths_test::ReadBytes(File());
  folder.Write("settings.ini", text + "[keys]\nright = D\n");  // the player's edit
  // This copy was loaded before both edits and knows of neither, so writing all its settings would
  // undo them.
  Settings softer = other.Current();
  softer.effectsVolume = 30;
  ASSERT_TRUE(other.Change(softer));

  // The new value joins the [sound] section that is already there, ahead of [keys], and the other
  // copy's mute and the player's key both remain.
  EXPECT_EQ(paths_test::ReadBytes(File()),
            "[sound]\nmusic = 80\nmusic_muted = yes\neffects = 30\n[keys]\nright = D\n");
  EXPECT_TRUE(log.str().empty()) << log.str();
}

}  // namespace
}  // namespace shelltest
