// F11 beside Alt+F11, and the mode a player switches to kept in the
// settings for the next start; a full screen that could not be had is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main_frame_fixture.h"
#include "platform/window/message_box.h"
#include "temp_folder.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// Switches the main frame's display mode with simulated F11 keys and reads the settings file back
// as raw bytes to see what was kept. SetUp names a file in the test's own temporary folder before
// the test body creates the window. No test creates that file itself, so finding it means the
// frame's code wrote it.
class DisplayModeKept : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    frame->options.settingsFile = Settings();
  }
  fs::path Settings() const { return folder.Path() / "settings.ini"; }
  std::string Saved() const { return paths_test::ReadBytes(Settings()); }
  void Switch(Uint16 mod) {
    Key(SDL_SCANCODE_F11, true, mod);
    Key(SDL_SCANCODE_F11, false, mod);
    Drain();
  }

  paths_test::TempFolder folder;
};

TEST_F(DisplayModeKept, F11AndAltF11SwitchAndTheSettingsFollow) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  EXPECT_FALSE(fs::exists(Settings())) << "nothing written before a switch";
  Switch(KMOD_NONE);
  EXPECT_FALSE(frame->view.windowed);
  // The newline on each side demands a whole line, so a longer key ending in the same word would
  // not match.
  EXPECT_NE(Saved().find("\nfullscreen = yes\n"), std::string::npos) << Saved();
  Switch(KMOD_LALT);
  EXPECT_TRUE(frame->view.windowed);
  EXPECT_NE(Saved().find("\nfullscreen = no\n"), std::string::npos) << Saved();
  Switch(KMOD_LCTRL);
  EXPECT_TRUE(frame->view.windowed) << "Ctrl+F11 is no switch";
}

TEST_F(DisplayModeKept, TheCommandLinesFullScreenIsNotWrittenDown) {
  frame->options.fullScreen = true;
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  EXPECT_FALSE(frame->view.windowed);
  EXPECT_FALSE(fs::exists(Settings()));
}

TEST_F(DisplayModeKept, AFullScreenThatFailedIsNotKept) {
  seam->RefuseDepth(32);
  seam->RefuseDepth(24);
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  // In place before the switch, since the failure's box is shown during it.
  platform::MessageBoxCapture boxes;
  Switch(KMOD_NONE);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(frame->ExitCode(), 1);
  // Only yes is ruled out; a file saying no would pass too.
  EXPECT_EQ(Saved().find("fullscreen = yes"), std::string::npos) << Saved();
}

}  // namespace
}  // namespace shelltest
