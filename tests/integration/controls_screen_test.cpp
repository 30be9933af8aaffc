// The controls screen through the real loop: the skin's picture alone
// while the keys are the game's own, the keys in force over it once
// settings.ini binds another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_session.h"
#include "temp_folder.h"

namespace integration {
namespace {

class ControlsScreen : public GameSession {
 protected:
  void BeforeWindow() override {
    if (!Settings().empty()) {
      frame->options.settingsFile = folder.Write("settings.ini", Settings());
    }
  }
  virtual std::string Settings() const { return ""; }

  // Pixels of the shown frame, on a grid over `box`, unlike the picture's.
  int UnlikeThePicture(const Rect& box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; y += 5) {
      for (int x = box.left; x < box.right; x += 5) {
        count += Shown(x, y) != ImagePixel(View().optionScreenImage.get(), x, y);
      }
    }
    return count;
  }

  paths_test::TempFolder folder;
};

TEST_F(ControlsScreen, TheGamesOwnKeysShowThePictureAlone) {
  Tap(SDL_SCANCODE_O);
  ASSERT_EQ(View().menuScreen, kOptionsScreen);
  Frames(3);
  EXPECT_TRUE(View().keysInForce.Empty());
  EXPECT_EQ(UnlikeThePicture({0, 0, 800, 600}), 0);
}

class ReboundControlsScreen : public ControlsScreen {
 protected:
  std::string Settings() const override { return "[keys]\nturn_clockwise = D\n"; }
};

TEST_F(ReboundControlsScreen, ListsTheKeysInForceOverThePicture) {
  Tap(SDL_SCANCODE_O);
  ASSERT_EQ(View().menuScreen, kOptionsScreen);
  Frames(3);
  const std::vector<ControlsRow>& play = View().keysInForce.left;
  EXPECT_NE(std::find(play.begin(), play.end(), ControlsRow{"D", "ROTATE RIGHT"}), play.end());
  EXPECT_EQ(UnlikeThePicture({0, 0, 800, 120}), 0) << "the picture's heading stays";
  const Rect& box = View().scoreRect;
  const std::uint32_t panel = ImagePixel(View().backgroundImage.get(), (box.left + box.right) / 2,
                                         (box.top + box.bottom) / 2);
  EXPECT_EQ(Shown(20, 132), panel) << "a panel in the colour behind the score";
  EXPECT_GT(UnlikeThePicture({16, 128, 784, 584}), 1000);
  int text = 0;  // the rows of the play keys, drawn on the panel
  for (int y = 170; y < 380; ++y) text += Shown(60, y) != panel;
  EXPECT_GT(text, 20);

  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(View().menuScreen, kTitleScreen) << "any key still leaves";
}

}  // namespace
}  // namespace integration
